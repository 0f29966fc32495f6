#pragma once

// Date expressions of --delay, read relative to a given "now" in the local time zone: dates with
// or without times ("2020-04-01T18:30:00", "2020-4-1 5pm", "April 1 2020 18:30:00", "1 Apr
// 8:30pm", "4/1"), weekdays ("wednesday 10:30pm"), amounts ("4 months", "1 week", "1days", "3h",
// "3600s") optionally followed by a time ("1d 03:00"), and a time alone ("10:30pm").

#include <optional>
#include <string_view>

#include "platform/time/date_time.hpp"

namespace kelvo {

// The local date-time the text names, or nothing when it names none: unreadable text, a date
// that does not exist, a local time that a change of offset skips, or a result out of range.
// A local time that occurs twice is the earlier instant.
std::optional<platform::time::DateTime> parse_date_expression(std::string_view text,
                                                              const platform::time::DateTime& now);

}  // namespace kelvo

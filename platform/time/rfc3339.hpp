#pragma once

// The RFC 3339 text of a date-time, as the protocol and the JSON output carry it.

#include <string>
#include <string_view>

#include "platform/base/expected.hpp"
#include "platform/time/date_time.hpp"
#include "platform/time/parse_error.hpp"

namespace platform::time {

// The date and time at the value's own offset, then "Z" for offset 0 or the offset rounded to
// whole minutes: 2026-03-01T09:30:00+01:00, 2026-03-01T08:30:00.250Z, +10000-01-01T00:00:00Z.
std::string format_rfc3339(const DateTime& value);

// Reads RFC 3339 text, leniently: blanks around the numbers, 1-digit fields, "t" or a blank
// between date and time, "z", "UTC" or an offset without its colon. The result carries the
// offset written in the text.
Expected<DateTime, ParseError> parse_rfc3339(std::string_view text);

}  // namespace platform::time

#pragma once

// The RFC 2822 text of a date-time, as the log headers show start and end times.

#include <optional>
#include <string>

#include "platform/time/date_time.hpp"

namespace platform::time {

// "Tue, 1 Jul 2003 10:52:37 +0200", at the value's own offset. Nothing for a year outside 0 to
// 9999, which the form's four-digit year cannot hold.
std::optional<std::string> format_rfc2822(const DateTime& value);

}  // namespace platform::time

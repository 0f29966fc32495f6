#pragma once

// The offset from UTC of the machine's local time zone (TZ when set, else the system zone).

#include <cstdint>

namespace platform::time {

// Seconds east of UTC that the local zone has at the instant (seconds since 1970-01-01 UTC).
// Changes of TZ made while the process runs are honoured.
std::int32_t local_offset_at(std::int64_t unix_seconds);

}  // namespace platform::time

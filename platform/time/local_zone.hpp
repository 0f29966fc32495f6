#pragma once

// The offset from UTC of the machine's local time zone (TZ when set, else the system zone).

#include <cstdint>

namespace platform::time {

// Seconds east of UTC that the local zone has at the instant (seconds since 1970-01-01 UTC).
// The zone is read on first use and kept for the rest of the process.
std::int32_t local_offset_at(std::int64_t unix_seconds);

// Reads the zone again, so that a change of TZ made since counts from now on.
void reload_local_zone();

}  // namespace platform::time

#pragma once

// The local zone as the system computes it, one instant at a time: system_zone_posix.cpp and
// system_zone_windows.cpp. local_zone.cpp keeps what it answers.

#include <cstdint>

namespace platform::time::system_zone {

// Seconds east of UTC that the local zone has at the instant.
std::int32_t offset_at(std::int64_t unix_seconds);

// Reads the zone again, so that a change of TZ made since counts from now on.
void reload();

}  // namespace platform::time::system_zone

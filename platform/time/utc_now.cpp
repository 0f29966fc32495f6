/*
 * Reads the system clock and splits it into whole seconds and nanoseconds for a DateTime at offset
 * 0.
 */
#include "platform/time/utc_now.hpp"

#include <chrono>

namespace platform::time {

DateTime utc_now() {
  const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
  // Rounding down rather than toward zero keeps the nanoseconds at zero or above for instants
  // before 1970.
  const auto seconds = std::chrono::floor<std::chrono::seconds>(since_epoch);
  const auto nanos = std::chrono::duration_cast<std::chrono::nanoseconds>(since_epoch - seconds);
  return *DateTime::from_unix(seconds.count(), static_cast<std::uint32_t>(nanos.count()), 0);
}

}  // namespace platform::time

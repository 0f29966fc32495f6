#include <time.h>

#include "platform/time/system_zone.hpp"

namespace platform::time::system_zone {

std::int32_t offset_at(std::int64_t unix_seconds) {
  // localtime_r need not read the zone by itself. tzset on every call would cost a look at the
  // zone file each time (glibc checks whether it changed), so the zone is read once.
  [[maybe_unused]] static const bool zone_read = (tzset(), true);
  const auto seconds = static_cast<time_t>(unix_seconds);
  struct tm local {};
  if (localtime_r(&seconds, &local) == nullptr)
    return 0;
  return static_cast<std::int32_t>(local.tm_gmtoff);
}

void reload() {
  tzset();
}

}  // namespace platform::time::system_zone

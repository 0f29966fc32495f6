#include <time.h>

#include "platform/time/local_zone.hpp"

namespace platform::time {

std::int32_t local_offset_at(std::int64_t unix_seconds) {
  // localtime_r need not look at TZ again by itself; tzset makes a changed TZ count.
  tzset();
  const auto seconds = static_cast<time_t>(unix_seconds);
  struct tm local {};
  if (localtime_r(&seconds, &local) == nullptr)
    return 0;
  return static_cast<std::int32_t>(local.tm_gmtoff);
}

}  // namespace platform::time

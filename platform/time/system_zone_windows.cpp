#include <windows.h>
#include <mutex>
#include <optional>
#include <string>

#include "platform/os/environment.hpp"
#include "platform/time/system_zone.hpp"
#include "platform/time/tz_rule.hpp"

// Windows keeps its zone in the system settings. TZ, when it holds a POSIX TZ rule
// ("CET-1CEST,M3.5.0,M10.5.0/3", "UTC0"), takes its place, as it does on POSIX systems; any other
// TZ value (a zone name, for instance) leaves the system zone in force.

namespace platform::time {
namespace {

constexpr std::int64_t kSecondsFrom1601To1970 = 11'644'473'600;
constexpr std::int64_t kTicksPerSecond = 10'000'000;

// The zone that TZ names, read on first use and again by reload().
class ZoneFromEnvironment {
 public:
  std::optional<TzRule> get() {
    const std::lock_guard guard(lock_);
    if (!read_) {
      const std::optional<std::string> text = os::environment_variable("TZ");
      zone_ = text ? TzRule::parse(*text) : std::nullopt;
      read_ = true;
    }
    return zone_;
  }
  void forget() {
    const std::lock_guard guard(lock_);
    read_ = false;
  }

 private:
  std::mutex lock_;
  bool read_ = false;
  std::optional<TzRule> zone_;
};

ZoneFromEnvironment& zone_from_tz() {
  static ZoneFromEnvironment zone;
  return zone;
}

std::int64_t seconds_of(const SYSTEMTIME& time) {
  FILETIME file_time{};
  if (!SystemTimeToFileTime(&time, &file_time))
    return 0;
  const std::int64_t ticks =
      (static_cast<std::int64_t>(file_time.dwHighDateTime) << 32) | file_time.dwLowDateTime;
  return ticks / kTicksPerSecond - kSecondsFrom1601To1970;
}

const DYNAMIC_TIME_ZONE_INFORMATION& system_zone() {
  static const DYNAMIC_TIME_ZONE_INFORMATION zone = [] {
    DYNAMIC_TIME_ZONE_INFORMATION info{};
    GetDynamicTimeZoneInformation(&info);
    return info;
  }();
  return zone;
}

// The system zone's rules for one year: they may change from year to year. Without rules for
// the year, standard time all year.
const TIME_ZONE_INFORMATION& system_zone_in(WORD year) {
  thread_local WORD cached_year = 0;
  thread_local TIME_ZONE_INFORMATION cached{};
  if (year != cached_year) {
    DYNAMIC_TIME_ZONE_INFORMATION zone = system_zone();
    if (!GetTimeZoneInformationForYear(year, &zone, &cached)) {
      cached = TIME_ZONE_INFORMATION{};
      cached.Bias = zone.Bias;
      cached.StandardBias = zone.StandardBias;
    }
    cached_year = year;
  }
  return cached;
}

std::int32_t system_offset_at(std::int64_t unix_seconds) {
  const std::int32_t standard =
      -static_cast<std::int32_t>(system_zone().Bias + system_zone().StandardBias) * 60;
  // The system converts instants from 1601 to 30827 only (900'000'000'000 is in 30489).
  if (unix_seconds < -kSecondsFrom1601To1970 || unix_seconds > 900'000'000'000)
    return standard;
  const std::int64_t ticks = (unix_seconds + kSecondsFrom1601To1970) * kTicksPerSecond;
  FILETIME file_time{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
  SYSTEMTIME utc{};
  SYSTEMTIME local{};
  // The UTC instant's year picks the rules: no zone changes its clocks at the turn of a year.
  if (!FileTimeToSystemTime(&file_time, &utc) ||
      !SystemTimeToTzSpecificLocalTime(&system_zone_in(utc.wYear), &utc, &local)) {
    return standard;
  }
  return static_cast<std::int32_t>(seconds_of(local) - seconds_of(utc));
}

}  // namespace

namespace system_zone {

std::int32_t offset_at(std::int64_t unix_seconds) {
  if (const std::optional<TzRule> zone = zone_from_tz().get())
    return zone->offset_at(unix_seconds);
  return system_offset_at(unix_seconds);
}

void reload() {
  zone_from_tz().forget();
}

}  // namespace system_zone

}  // namespace platform::time

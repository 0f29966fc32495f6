#pragma once

// Sets TZ for the lifetime of the guard (tests that depend on the local zone), and has the local
// zone read again when TZ changes.

#include <optional>
#include <string>

#include "platform/os/environment.hpp"
#include "platform/time/local_zone.hpp"

namespace platform::time {

class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const std::string& zone) : previous_(os::environment_variable("TZ")) {
    os::set_environment_variable("TZ", zone);
    reload_local_zone();
  }
  ~ScopedTimeZone() {
    os::set_environment_variable("TZ", previous_);
    reload_local_zone();
  }
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

 private:
  std::optional<std::string> previous_;
};

// A zone with daylight saving time: UTC+1, UTC+2 from the last Sunday of March to the last
// Sunday of October.
inline constexpr const char* kZoneWithDst = "CET-1CEST,M3.5.0,M10.5.0/3";

}  // namespace platform::time

#pragma once

// Sets TZ for the lifetime of the guard (tests that depend on the local zone), and has the local
// zone read again when TZ changes.

#include <optional>
#include <stdlib.h>
#include <string>

#include "platform/time/local_zone.hpp"

namespace platform::time {

class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const std::string& zone) {
    if (const char* old = getenv("TZ"))
      previous_ = old;
    setenv("TZ", zone.c_str(), 1);
    reload_local_zone();
  }
  ~ScopedTimeZone() {
    if (previous_) {
      setenv("TZ", previous_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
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

#pragma once

// The first instant of a local calendar day.

#include "platform/time/date_time.hpp"

namespace platform::time {

// The first instant, at the local offset, of the local date that `now` falls on: its midnight;
// the earlier one when midnight occurs twice; the first instant that exists when a change of
// offset skips midnight.
DateTime local_day_start(const DateTime& now);
inline DateTime local_day_start() {
  return local_day_start(DateTime::now());
}

}  // namespace platform::time

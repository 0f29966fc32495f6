#pragma once

// The current instant without a look at the local time zone.

#include "platform/time/date_time.hpp"

namespace platform::time {

// Now, seen at offset 0. Cheaper than DateTime::now() where only the instant matters.
DateTime utc_now();

}  // namespace platform::time

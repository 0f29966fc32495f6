#pragma once

// From a local clock reading back to instants.

#include <vector>

#include "platform/time/date_time.hpp"

namespace platform::time {

// The instants, each at the local offset, at which the local clock shows `fields`: none in an
// hour that a change of offset skips, two (earlier first) in one that it repeats, else one.
std::vector<DateTime> local_instants(const LocalFields& fields);

}  // namespace platform::time

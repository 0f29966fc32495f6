#include "platform/time/local_instants.hpp"

#include <algorithm>

#include "platform/time/local_zone.hpp"

namespace platform::time {

std::vector<DateTime> local_instants(const LocalFields& fields) {
  const auto as_utc = DateTime::from_local_fields(fields, 0);
  if (!as_utc)
    return {};
  // Every offset in force within a day of the reading is a candidate; one fits where the zone
  // has that very offset at the instant it gives.
  constexpr std::int64_t kDay = 86'400;
  const std::int64_t guess = as_utc->unix_seconds();
  std::vector<DateTime> instants;
  for (const std::int64_t probe : {guess - kDay, guess, guess + kDay}) {
    const std::int32_t offset = local_offset_at(probe);
    const auto candidate = DateTime::from_local_fields(fields, offset);
    if (!candidate || local_offset_at(candidate->unix_seconds()) != offset)
      continue;
    if (std::find(instants.begin(), instants.end(), *candidate) == instants.end()) {
      instants.push_back(*candidate);
    }
  }
  std::sort(instants.begin(), instants.end());
  return instants;
}

}  // namespace platform::time

#include "platform/time/local_day.hpp"

#include "platform/time/local_instants.hpp"
#include "platform/time/local_zone.hpp"

namespace platform::time {
namespace {

CivilDate local_date_at(std::int64_t unix_seconds) {
  return DateTime::from_unix(unix_seconds, 0, local_offset_at(unix_seconds))->local_fields().date;
}

bool on_or_after(const CivilDate& a, const CivilDate& b) {
  return days_from_civil(a) >= days_from_civil(b);
}

}  // namespace

DateTime local_day_start(const DateTime& now) {
  const CivilDate date = now.to_local().local_fields().date;
  const std::vector<DateTime> midnights = local_instants(LocalFields{date, 0, 0, 0, 0});
  if (!midnights.empty())
    return midnights.front();
  // Midnight was skipped, so the local date only moves forward around it: search the whole
  // seconds for the first one that shows the date. Offsets stay below a day, so the bounds show
  // the day before and the date itself.
  const std::int64_t midnight_utc = days_from_civil(date) * 86'400;
  std::int64_t before = midnight_utc - 86'400;
  std::int64_t on = now.unix_seconds();
  while (on - before > 1) {
    const std::int64_t middle = before + (on - before) / 2;
    (on_or_after(local_date_at(middle), date) ? on : before) = middle;
  }
  return *DateTime::from_unix(on, 0, local_offset_at(on));
}

}  // namespace platform::time

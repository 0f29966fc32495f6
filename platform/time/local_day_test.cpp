#include "platform/time/local_day.hpp"

#include "platform/time/scoped_time_zone_test_support.hpp"

#include <gtest/gtest.h>

namespace platform::time {
namespace {

std::int64_t utc(CivilDate date, unsigned hour, unsigned minute = 0) {
  return days_from_civil(date) * 86'400 + hour * 3600 + minute * 60;
}

TEST(TimeLocalDayStart, FirstInstantOfTheLocalDate) {
  // UTC-3, with summer time at UTC-2 from the second Sunday of March at 00:00 (midnight is
  // skipped) to the first Sunday of November at 01:00 (midnight occurs twice).
  const std::string kMidnightChanges = "AAA3BBB,M3.2.0/0,M11.1.0/1";
  const struct {
    std::string zone;
    std::int64_t now;
    std::int64_t start;
  } cases[] = {
      {"UTC0", utc({2026, 7, 15}, 12), utc({2026, 7, 15}, 0)},
      {"UTC0", utc({2026, 7, 15}, 0), utc({2026, 7, 15}, 0)},
      {kZoneWithDst, utc({2026, 7, 15}, 12), utc({2026, 7, 14}, 22)},
      // Just after local midnight the day is the new one.
      {kZoneWithDst, utc({2026, 7, 14}, 22), utc({2026, 7, 14}, 22)},
      {kZoneWithDst, utc({2026, 7, 14}, 21, 59), utc({2026, 7, 13}, 22)},
      // 2026-03-08 begins when summer time begins: at 01:00 local, 03:00 UTC.
      {kMidnightChanges, utc({2026, 3, 8}, 15), utc({2026, 3, 8}, 3)},
      // 2026-11-01: the first of its two midnights, still in summer time.
      {kMidnightChanges, utc({2026, 11, 1}, 15), utc({2026, 11, 1}, 2)},
      {kMidnightChanges, utc({2026, 11, 1}, 3, 30), utc({2026, 11, 1}, 2)},
  };
  for (const auto& c : cases) {
    const ScopedTimeZone zone(c.zone);
    const DateTime start = local_day_start(*DateTime::from_unix(c.now, 0, 0));
    EXPECT_EQ(start.unix_seconds(), c.start) << c.zone << " " << c.now;
    EXPECT_EQ(start.nanosecond(), 0u);
    EXPECT_EQ(start.offset_seconds(), start.to_local().offset_seconds());
  }
}

}  // namespace
}  // namespace platform::time

#include "platform/time/local_zone.hpp"

#include "platform/time/scoped_time_zone_test_support.hpp"

#include <gtest/gtest.h>

namespace platform::time {
namespace {

// Offsets are kept per hour of UTC: each change must still take effect at its very second,
// whether it falls on the start of an hour or inside one, and however the hours around it were
// asked about before.
TEST(TimeLocalZone, ChangesOffsetAtTheSecondOfEachChange) {
  struct Case {
    const char* zone;
    std::int64_t change;
    std::int32_t before;
    std::int32_t after;
  };
  const Case cases[] = {
      // 2026-03-29T01:00:00Z and 2026-10-25T01:00:00Z: on the hour.
      {kZoneWithDst, 1'774'746'000, 3600, 7200},
      {kZoneWithDst, 1'792'890'000, 7200, 3600},
      // 2026-03-08T05:30:00Z and 2026-11-01T04:30:00Z: in the middle of an hour.
      {"NST3:30NDT,M3.2.0,M11.1.0", 1'772'947'800, -12'600, -9'000},
      {"NST3:30NDT,M3.2.0,M11.1.0", 1'793'507'400, -9'000, -12'600},
      // 2026-10-03T15:30:00Z: a change of half an hour.
      {"LHST-10:30LHDT-11,M10.1.0,M4.1.0", 1'791'041'400, 37'800, 39'600},
  };
  for (const Case& c : cases) {
    const ScopedTimeZone zone(c.zone);
    const auto expected = [&](std::int64_t at) { return at < c.change ? c.before : c.after; };
    // Every minute of the hours around the change, then the seconds next to it, twice over: the
    // second round finds what the first one kept.
    for (int round = 0; round < 2; ++round) {
      for (std::int64_t at = c.change - 7200; at <= c.change + 7200; at += 60)
        ASSERT_EQ(local_offset_at(at), expected(at)) << c.zone << " at " << at;
      for (std::int64_t at = c.change - 2; at <= c.change + 2; ++at)
        ASSERT_EQ(local_offset_at(at), expected(at)) << c.zone << " at " << at;
    }
  }
}

TEST(TimeLocalZone, ForgetsKeptOffsetsWhenTheZoneIsReadAgain) {
  constexpr std::int64_t kInstant = 1'780'000'000;
  const ScopedTimeZone utc("UTC0");
  EXPECT_EQ(local_offset_at(kInstant), 0);
  {
    const ScopedTimeZone east("EST5");
    EXPECT_EQ(local_offset_at(kInstant), -18'000);
  }
  EXPECT_EQ(local_offset_at(kInstant), 0);
}

}  // namespace
}  // namespace platform::time

#include "platform/time/local_instants.hpp"

#include "platform/time/scoped_time_zone_test_support.hpp"

#include <gtest/gtest.h>

namespace platform::time {
namespace {

LocalFields at(CivilDate date, unsigned hour, unsigned minute) {
  return LocalFields{.date = date, .hour = hour, .minute = minute};
}

TEST(TimeLocalInstants, FindsNoneOneOrTwoInstantsAroundOffsetChanges) {
  const ScopedTimeZone zone(kZoneWithDst);
  // 2024-03-31 02:30 is skipped, 2024-10-27 02:30 occurs at +02:00 and again at +01:00.
  EXPECT_TRUE(local_instants(at({2024, 3, 31}, 2, 30)).empty());

  const auto summer = local_instants(at({2024, 7, 1}, 12, 0));
  ASSERT_EQ(summer.size(), 1u);
  EXPECT_EQ(summer[0].unix_seconds(), 1719828000);
  EXPECT_EQ(summer[0].offset_seconds(), 7200);

  const auto repeated = local_instants(at({2024, 10, 27}, 2, 30));
  ASSERT_EQ(repeated.size(), 2u);
  EXPECT_EQ(repeated[0].unix_seconds(), 1729989000);
  EXPECT_EQ(repeated[0].offset_seconds(), 7200);
  EXPECT_EQ(repeated[1].unix_seconds(), 1729992600);
  EXPECT_EQ(repeated[1].offset_seconds(), 3600);
}

}  // namespace
}  // namespace platform::time

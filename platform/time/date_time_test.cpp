#include "platform/time/date_time.hpp"

#include "platform/time/scoped_time_zone_test_support.hpp"

#include <gtest/gtest.h>

namespace platform::time {
namespace {

TEST(TimeCivil, DayCountsRoundTripAndStayContinuous) {
  EXPECT_EQ(days_from_civil({1970, 1, 1}), 0);
  EXPECT_EQ(days_from_civil({2000, 3, 1}), 11017);
  EXPECT_EQ(days_from_civil({1969, 12, 31}), -1);
  EXPECT_EQ(days_from_civil({0, 3, 1}), -719468);
  // Every day over several 400-year cycles, across year 0, follows the one before it.
  CivilDate previous = civil_from_days(-800'000);
  for (std::int64_t days = -799'999; days < 800'000; ++days) {
    const CivilDate date = civil_from_days(days);
    ASSERT_EQ(days_from_civil(date), days);
    const bool next_day_in_month =
        date.year == previous.year && date.month == previous.month && date.day == previous.day + 1;
    const bool first_of_month =
        date.day == 1 && previous.day == days_in_month(previous.year, previous.month);
    ASSERT_TRUE(next_day_in_month || first_of_month) << days;
    previous = date;
  }
}

TEST(TimeDateTime, LocalFieldsRoundTripAtAnyOffset) {
  struct Case {
    LocalFields fields;
    std::int32_t offset;
    std::int64_t unix_seconds;
  };
  const Case cases[] = {
      {{{1970, 1, 1}, 0, 0, 0, 0}, 0, 0},
      {{{1969, 12, 31}, 23, 59, 59, 999'999'999}, 0, -1},
      {{{1970, 1, 1}, 0, 30, 0, 0}, 3600, -1800},
      {{{2024, 5, 1}, 10, 0, 0, 0}, 7200, 1'714'550'400},
      {{{2024, 5, 1}, 10, 0, 0, 0}, -(9 * 3600 + 30 * 60), 1'714'591'800},
  };
  for (const Case& c : cases) {
    const auto value = DateTime::from_local_fields(c.fields, c.offset);
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(value->unix_seconds(), c.unix_seconds);
    EXPECT_EQ(value->offset_seconds(), c.offset);
    EXPECT_EQ(value->local_fields(), c.fields);
  }
}

TEST(TimeDateTime, RejectsValuesOutsideTheirRanges) {
  EXPECT_FALSE(DateTime::from_local_fields({{2023, 2, 29}, 0, 0, 0, 0}, 0));
  EXPECT_FALSE(DateTime::from_local_fields({{2024, 1, 1}, 24, 0, 0, 0}, 0));
  EXPECT_FALSE(DateTime::from_local_fields({{2024, 1, 1}, 0, 0, 0, kNanosPerSecond}, 0));
  EXPECT_FALSE(DateTime::from_local_fields({{2024, 1, 1}, 0, 0, 0, 0}, kMaxOffset));
  EXPECT_FALSE(DateTime::from_local_fields({{kMaxYear + 1, 1, 1}, 0, 0, 0, 0}, 0));
  EXPECT_TRUE(DateTime::from_local_fields({{kMaxYear + 1, 1, 1}, 0, 59, 0, 0}, 3600));
  EXPECT_FALSE(DateTime::from_unix(0, 2 * kNanosPerSecond, 0));
}

TEST(TimeDateTime, ALeapSecondKeepsItsPlace) {
  const auto leap = DateTime::from_local_fields({{2016, 12, 31}, 23, 59, 60, 5}, 0);
  const auto before = DateTime::from_local_fields({{2016, 12, 31}, 23, 59, 59, 999'999'999}, 0);
  const auto after = DateTime::from_local_fields({{2017, 1, 1}, 0, 0, 0, 0}, 0);
  ASSERT_TRUE(leap && before && after);
  EXPECT_LT(*before, *leap);
  EXPECT_LT(*leap, *after);
  EXPECT_EQ(leap->local_fields().second, 60u);
  EXPECT_EQ(leap->local_fields().nanosecond, 5u);
}

TEST(TimeDateTime, ComparesInstantsRegardlessOfOffset) {
  const auto utc = DateTime::from_unix(1'000, 5, 0);
  const auto east = DateTime::from_unix(1'000, 5, 3600);
  const auto later = DateTime::from_unix(1'000, 6, -3600);
  EXPECT_EQ(*utc, *east);
  EXPECT_LT(*east, *later);
}

TEST(TimeDateTime, TakesTheLocalOffsetOfEachInstant) {
  const ScopedTimeZone zone(kZoneWithDst);
  const auto winter = DateTime::from_local_fields({{2026, 1, 15}, 12, 0, 0, 0}, 0);
  const auto summer = DateTime::from_local_fields({{2026, 7, 15}, 12, 0, 0, 0}, 0);
  EXPECT_EQ(winter->to_local().offset_seconds(), 3600);
  EXPECT_EQ(summer->to_local().offset_seconds(), 7200);
  EXPECT_EQ(summer->to_local().local_fields().hour, 14u);
  // Half an hour off every whole-hour offset, UTC's included.
  const ScopedTimeZone half_hour("<+0530>-5:30");
  EXPECT_EQ(DateTime::now().offset_seconds(), 5 * 3600 + 1800);
}

TEST(TimeDateTime, DebugText) {
  struct Case {
    LocalFields fields;
    std::int32_t offset;
    const char* expected;
  };
  const Case cases[] = {
      {{{2026, 3, 1}, 9, 30, 0, 0}, 3600, "2026-03-01T09:30:00+01:00"},
      {{{2026, 3, 1}, 8, 30, 0, 250'000'000}, 0, "2026-03-01T08:30:00.250+00:00"},
      {{{2026, 3, 1}, 8, 30, 0, 1}, -4 * 3600, "2026-03-01T08:30:00.000000001-04:00"},
      {{{1900, 1, 1}, 0, 0, 0, 0}, 561, "1900-01-01T00:00:00+00:09:21"},
      {{{1900, 1, 1}, 0, 0, 0, 0}, -561, "1900-01-01T00:00:00-00:09:21"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(debug::to_debug(*DateTime::from_local_fields(c.fields, c.offset)), c.expected);
  }
}

}  // namespace
}  // namespace platform::time

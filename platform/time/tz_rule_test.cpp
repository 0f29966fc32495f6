#include "platform/time/tz_rule.hpp"

#include <string>
#include <vector>

#include "platform/time/civil.hpp"

#include <gtest/gtest.h>

namespace platform::time {
namespace {

std::int64_t utc(std::int64_t year, unsigned month, unsigned day, int hour, int minute = 0,
                 int second = 0) {
  return days_from_civil({year, month, day}) * 86'400 + hour * 3600 + minute * 60 + second;
}

TEST(TimeTzRule, OffsetsAroundTheTransitions) {
  struct Case {
    std::string rule;
    std::int64_t instant;
    std::int32_t offset;
  };
  const std::vector<Case> cases{
      {"UTC", utc(2024, 7, 1, 12), 0},
      {"UTC0", utc(2024, 7, 1, 12), 0},
      {"UTC-5", utc(2024, 7, 1, 12), 5 * 3600},
      {"<+0530>-5:30", utc(2024, 1, 1, 0), 5 * 3600 + 1800},
      {"<-03>3", utc(2024, 1, 1, 0), -3 * 3600},
      // Central Europe: 02:00 standard time to 03:00 on the last Sunday of March, back at 03:00
      // summer time on the last Sunday of October.
      {"CET-1CEST,M3.5.0,M10.5.0/3", utc(2024, 3, 31, 0, 59, 59), 3600},
      {"CET-1CEST,M3.5.0,M10.5.0/3", utc(2024, 3, 31, 1), 7200},
      {"CET-1CEST,M3.5.0,M10.5.0/3", utc(2024, 10, 27, 0, 59, 59), 7200},
      {"CET-1CEST,M3.5.0,M10.5.0/3", utc(2024, 10, 27, 1), 3600},
      {"CET-1CEST,M3.5.0,M10.5.0/3", utc(1850, 7, 1, 0), 7200},
      // The last Sunday of a month with only four.
      {"CET-1CEST,M3.5.0,M10.5.0/3", utc(2021, 3, 28, 1), 7200},
      // South of the equator: summer time spans the new year.
      {"AEST-10AEDT,M10.1.0,M4.1.0/3", utc(2024, 1, 1, 0), 11 * 3600},
      {"AEST-10AEDT,M10.1.0,M4.1.0/3", utc(2024, 4, 6, 15, 59, 59), 11 * 3600},
      {"AEST-10AEDT,M10.1.0,M4.1.0/3", utc(2024, 4, 6, 16), 10 * 3600},
      {"AEST-10AEDT,M10.1.0,M4.1.0/3", utc(2024, 10, 5, 16), 11 * 3600},
      // Without dates the US ones apply: second Sunday of March, first Sunday of November.
      {"EST5EDT", utc(2024, 3, 10, 6, 59, 59), -5 * 3600},
      {"EST5EDT", utc(2024, 3, 10, 7), -4 * 3600},
      {"EST5EDT", utc(2024, 11, 3, 6), -5 * 3600},
      // Transitions at midnight and at 01:00 summer time.
      {"XST3XDT,M3.2.0/0,M11.1.0/1", utc(2024, 3, 10, 3), -2 * 3600},
      {"XST3XDT,M3.2.0/0,M11.1.0/1", utc(2024, 11, 3, 2, 59, 59), -2 * 3600},
      {"XST3XDT,M3.2.0/0,M11.1.0/1", utc(2024, 11, 3, 3), -3 * 3600},
      // Day numbers: J60 is March 1st in every year; 59 is February 29th in a leap year.
      {"AAA0BBB,J60/0,J300", utc(2024, 2, 29, 23, 59, 59), 0},
      {"AAA0BBB,J60/0,J300", utc(2024, 3, 1, 0), 3600},
      {"AAA0BBB,59/0,300", utc(2024, 2, 29, 0), 3600},
      {"AAA0BBB,59/0,300", utc(2023, 2, 28, 23, 59, 59), 0},
      // An explicit summer offset.
      {"AAA-1BBB-3,M3.5.0,M10.5.0", utc(2024, 7, 1, 0), 3 * 3600},
  };
  for (const auto& c : cases) {
    const auto zone = TzRule::parse(c.rule);
    ASSERT_TRUE(zone) << c.rule;
    EXPECT_EQ(zone->offset_at(c.instant), c.offset) << c.rule << " at " << c.instant;
  }
}

TEST(TimeTzRule, RefusesWhatIsNoRule) {
  for (const std::string text :
       {"", "Europe/Berlin", ":/etc/localtime", "CE-1", "CET-25", "CET-1CEST,M3.5.0",
        "CET-1CEST,M13.5.0,M10.5.0", "CET-1CEST,M3.6.0,M10.5.0", "CET-1CEST,J0,J300", "<+05"}) {
    EXPECT_FALSE(TzRule::parse(text)) << text;
  }
}

}  // namespace
}  // namespace platform::time

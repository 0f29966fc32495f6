#include "kelvo/src/client/cli/date_expression.hpp"

#include <string>
#include <vector>

#include "kelvo/src/client/cli/value_parsers.hpp"
#include "platform/time/scoped_time_zone_test_support.hpp"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

using platform::time::DateTime;

// Wednesday 2026-03-25, 14:15:30 in a zone that moves from +01:00 to +02:00 on Sunday 2026-03-29
// at 02:00 and back on 2026-10-25 at 03:00.
DateTime fixed_now() {
  return *DateTime::from_local_fields({{2026, 3, 25}, 14, 15, 30, 0}, 3600);
}

struct Case {
  std::string text;
  std::string expected;  // the debug text of the result; empty when the text is refused
};

TEST(CliDateExpression, ReadsTheDocumentedFormsAgainstAFixedNow) {
  platform::time::ScopedTimeZone zone(platform::time::kZoneWithDst);
  const std::vector<Case> cases = {
      // Every example of the DELAY FORMAT help.
      {"2020-04-01T18:30:00", "2020-04-01T18:30:00+02:00"},
      {"2020-4-1 18:2:30", "2020-04-01T18:02:30+02:00"},
      {"2020-4-1 5:30pm", "2020-04-01T17:30:00+02:00"},
      {"2020-4-1 5pm", "2020-04-01T17:00:00+02:00"},
      {"April 1 2020 18:30:00", "2020-04-01T18:30:00+02:00"},
      {"1 Apr 8:30pm", "2026-04-01T20:30:00+02:00"},
      {"4/1", "2026-04-01T00:00:00+02:00"},
      {"wednesday 10:30pm", "2026-03-25T22:30:00+01:00"},
      {"wednesday", "2026-04-01T00:00:00+02:00"},
      {"4 months", "2026-07-25T00:00:00+02:00"},
      {"1 week", "2026-04-01T14:15:30+02:00"},
      {"1days", "2026-03-26T14:15:30+01:00"},
      {"1d 03:00", "2026-03-27T03:00:00+01:00"},
      {"3h", "2026-03-25T17:15:30+01:00"},
      {"3600s", "2026-03-25T15:15:30+01:00"},
      // Further spellings of the same forms.
      {"2020-04-01", "2020-04-01T00:00:00+02:00"},
      {"2020-04-01t18:30:00z", "2020-04-01T20:30:00+02:00"},
      {"2020-04-01T18:30:00.25+05:00", "2020-04-01T15:30:00.250+02:00"},
      {"2020-04-01 18:30 -0500", "2020-04-02T01:30:00+02:00"},
      {"april 1, 2020", "2020-04-01T00:00:00+02:00"},
      {"APR 1 5 pm", "2026-04-01T17:00:00+02:00"},
      {"1 april 2020 12am", "2020-04-01T00:00:00+02:00"},
      {"Sept 30 12pm", "2026-09-30T12:00:00+02:00"},
      {"60s", "2026-03-25T14:16:30+01:00"},
      {"2 hours 30 min", "2026-03-25T16:45:30+01:00"},
      {"1 year", "2027-03-25T00:00:00+01:00"},
      {"10:30pm", "2026-03-25T22:30:00+01:00"},
      {"2pm", "2026-03-26T14:00:00+01:00"},
      // Month first, and only real dates.
      {"12/31", "2026-12-31T00:00:00+01:00"},
      {"2/29/2028 6:00", "2028-02-29T06:00:00+01:00"},
      {"13/1", ""},
      {"4/31", ""},
      {"2/29", ""},
      // The next weekday: today only when the time is still ahead.
      {"thu", "2026-03-26T00:00:00+01:00"},
      {"wed 1pm", "2026-04-01T13:00:00+02:00"},
      {"Friday 14:15:31", "2026-03-27T14:15:31+01:00"},
      // Across the change of offset: days keep the clock time, hours are exact; a skipped time
      // does not exist, a repeated one is the earlier instant.
      {"4 days", "2026-03-29T14:15:30+02:00"},
      {"96h", "2026-03-29T15:15:30+02:00"},
      {"2026-03-29 02:30", ""},
      {"sunday 2:30am", "2026-04-05T02:30:00+02:00"},
      {"2026-10-25 02:30", "2026-10-25T02:30:00+02:00"},
      // Refused.
      {"", ""},
      {"   ", ""},
      {"xyz", ""},
      {"tomorrow", ""},
      {"25:00", ""},
      {"5:60", ""},
      {"13pm", ""},
      {"0am", ""},
      {"18", ""},
      {"1 fortnight", ""},
      {"april", ""},
      {"april 32", ""},
      {"2020-13-01", ""},
      {"2020-04-01T25:00", ""},
      {"1d 25:00", ""},
      {"-1d", ""},
      {"1 2 3", ""},
      {"4 months ago", ""},
      {"99999999999999999999 s", ""},
      {"1000000 years", ""},
      {"9999999999999 weeks", ""},
      {"999999-12-31T23:59:59-23:59", ""},
  };
  for (const auto& c : cases) {
    const auto result = parse_date_expression(c.text, fixed_now());
    if (c.expected.empty()) {
      EXPECT_FALSE(result) << "'" << c.text << "' gave " << platform::debug::to_debug(*result);
    } else {
      ASSERT_TRUE(result) << "'" << c.text << "' refused";
      EXPECT_EQ(platform::debug::to_debug(*result), c.expected) << "'" << c.text << "'";
    }
  }
}

TEST(CliDateExpression, DelayValueReasons) {
  platform::time::ScopedTimeZone zone(platform::time::kZoneWithDst);
  const DateTime now = fixed_now();
  EXPECT_EQ(platform::debug::to_debug(*parse_delay_value("60s", now)), "2026-03-25T14:16:30+01:00");
  EXPECT_EQ(platform::debug::to_debug(*parse_delay_value("-60", now)), "2026-03-25T14:14:30+01:00");
  // The seconds keep the fraction of now and take the offset of the instant they reach.
  const DateTime fractional = *DateTime::from_unix(now.unix_seconds(), 500'000'000, 3600);
  EXPECT_EQ(platform::debug::to_debug(*parse_delay_value("345600", fractional)),
            "2026-03-29T15:15:30.500+02:00");
  for (const char* text : {" 60", "xyz", "99999999999999999999"}) {
    EXPECT_EQ(parse_delay_value(text, now).error(), "could not parse as seconds or date expression")
        << text;
  }
  EXPECT_EQ(parse_delay_value("9223372036854776", now).error(),
            "Failed to get timedelta from 9223372036854776 seconds");
  EXPECT_FALSE(parse_delay_value("9223372036854775", now));
}

}  // namespace
}  // namespace kelvo

#include "platform/time/rfc3339.hpp"

#include "platform/time/scoped_time_zone_test_support.hpp"

#include <gtest/gtest.h>

namespace platform::time {
namespace {

DateTime at(LocalFields fields, std::int32_t offset) {
  return *DateTime::from_local_fields(fields, offset);
}

TEST(TimeRfc3339, WritesDateTimeText) {
  struct Case {
    LocalFields fields;
    std::int32_t offset;
    const char* expected;
  };
  const Case cases[] = {
      {{{2026, 3, 1}, 9, 30, 0, 0}, 3600, "2026-03-01T09:30:00+01:00"},
      {{{2026, 3, 1}, 8, 30, 0, 250'000'000}, 0, "2026-03-01T08:30:00.250Z"},
      {{{2026, 7, 15}, 18, 0, 5, 1'000}, -4 * 3600, "2026-07-15T18:00:05.000001-04:00"},
      {{{2026, 7, 15}, 18, 0, 5, 1}, 0, "2026-07-15T18:00:05.000000001Z"},
      {{{2026, 7, 15}, 18, 0, 5, 120'000}, 0, "2026-07-15T18:00:05.000120Z"},
      {{{0, 1, 1}, 0, 0, 0, 0}, 0, "0000-01-01T00:00:00Z"},
      {{{9999, 12, 31}, 23, 59, 59, 0}, 0, "9999-12-31T23:59:59Z"},
      {{{10000, 1, 1}, 0, 0, 0, 0}, 0, "+10000-01-01T00:00:00Z"},
      {{{-1, 12, 31}, 0, 0, 0, 0}, 0, "-0001-12-31T00:00:00Z"},
      {{{-12345, 6, 7}, 1, 2, 3, 0}, 0, "-12345-06-07T01:02:03Z"},
      {{{2016, 12, 31}, 23, 59, 60, 500'000'000}, 0, "2016-12-31T23:59:60.500Z"},
      // Offsets are rounded to whole minutes; only offset 0 is "Z".
      {{{2026, 1, 1}, 0, 0, 0, 0}, 20, "2026-01-01T00:00:00+00:00"},
      {{{2026, 1, 1}, 0, 0, 0, 0}, 3600 + 29, "2026-01-01T00:00:00+01:00"},
      {{{2026, 1, 1}, 0, 0, 0, 0}, 3600 + 30, "2026-01-01T00:00:00+01:01"},
      {{{2026, 1, 1}, 0, 0, 0, 0}, -30, "2026-01-01T00:00:00-00:01"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(format_rfc3339(at(c.fields, c.offset)), c.expected);
  }
}

TEST(TimeRfc3339, ReadsLenientForms) {
  struct Case {
    const char* text;
    const char* written_back;
  };
  const Case cases[] = {
      {"2024-05-01T10:00:00+02:00", "2024-05-01T10:00:00+02:00"},
      {"2024-05-01 10:00:00 +0200", "2024-05-01T10:00:00+02:00"},
      {"2024-05-01t10:00:00z", "2024-05-01T10:00:00Z"},
      {"2024-5-1T10:0:0UTC", "2024-05-01T10:00:00Z"},
      {" 2024 - 05 -\t01T 10 : 00 :00 uTc ", "2024-05-01T10:00:00Z"},
      {"2024-05-01T10:00:00\u221202:30", "2024-05-01T10:00:00-02:30"},
      {"2024-05-01T10:00:00+02 : :00", "2024-05-01T10:00:00+02:00"},
      {"2024-05-01T10:00:00\u3000Z\u00A0", "2024-05-01T10:00:00Z"},
      {"2024-05-01T10:00:00.123456789987Z", "2024-05-01T10:00:00.123456789Z"},
      {"2024-05-01T10:00:00.5Z", "2024-05-01T10:00:00.500Z"},
      {"2016-12-31T23:59:60Z", "2016-12-31T23:59:60Z"},
      {"0-1-1T0:0:0Z", "0000-01-01T00:00:00Z"},
      {"+10000-01-01T00:00:00Z", "+10000-01-01T00:00:00Z"},
      {"-0001-01-01T00:00:00Z", "-0001-01-01T00:00:00Z"},
      {"+999999-12-31T23:59:59Z", "+999999-12-31T23:59:59Z"},
      {"2024-02-29T00:00:00Z", "2024-02-29T00:00:00Z"},
      {"2024-05-01T10:00:00-00:00", "2024-05-01T10:00:00Z"},
      {"2024-05-01T10:00:00.000000001-23:59", "2024-05-01T10:00:00.000000001-23:59"},
      {"2016-12-31T23:59:60.999+01:00", "2016-12-31T23:59:60.999+01:00"},
  };
  for (const Case& c : cases) {
    const auto parsed = parse_rfc3339(c.text);
    ASSERT_TRUE(parsed.has_value()) << c.text << ": " << message(parsed.error());
    EXPECT_EQ(format_rfc3339(*parsed), c.written_back) << c.text;
  }
}

TEST(TimeRfc3339, TheOffsetFixesTheInstant) {
  const auto parsed = parse_rfc3339("2024-05-01T10:00:00+02:00");
  ASSERT_TRUE(parsed.has_value());
  EXPECT_EQ(*parsed, *parse_rfc3339("2024-05-01T08:00:00Z"));
  EXPECT_EQ(parsed->offset_seconds(), 7200);
}

TEST(TimeRfc3339, RejectsTextsWithTheirReason) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"", "premature end of input"},
      {"2024-05-01", "premature end of input"},
      {"2024-05-01T10:00:00", "premature end of input"},
      {"2024-05-01T10:00:00+01", "premature end of input"},
      {"2024-05-01T10:00:00+01:0", "premature end of input"},
      {"2024-05-01T10:00:00.", "premature end of input"},
      {"2024-05-01T10:00:00UT", "premature end of input"},
      {"2024-05-01T10:00:00Z x", "trailing input"},
      {"2024-05-01T10:00:00+01:00:00", "trailing input"},
      {"2024-02-30T00:00:00Z", "input is out of range"},
      {"2023-02-29T00:00:00Z", "input is out of range"},
      {"2024-05-01T10:00:00+01:60", "input is out of range"},
      {"2024-05-01T10:00:00+24:00", "input is out of range"},
      {"2024-13-01T10:00:00Z", "input is out of range"},
      {"2024-00-01T10:00:00Z", "input is out of range"},
      {"2024-05-32T10:00:00Z", "input is out of range"},
      {"2024-05-01T24:00:00Z", "input is out of range"},
      {"2024-05-01T10:60:00Z", "input is out of range"},
      {"2024-05-01T10:00:61Z", "input is out of range"},
      {"+1000000-01-01T00:00:00Z", "input is out of range"},
      {"+99999999999999999999999-01-01T00:00:00Z", "input is out of range"},
      {"2024/05/01T10:00:00Z", "input contains invalid characters"},
      {"20245-05-01T10:00:00Z", "input contains invalid characters"},
      {"2024-05-01\t10:00:00Z", "input contains invalid characters"},
      {"2024-05-01X10:00:00Z", "input contains invalid characters"},
      {"2024-05-01T10-00:00Z", "input contains invalid characters"},
      {"2024-05-01T10:00:00.xZ", "input contains invalid characters"},
      {"2024-05-01T10:00:00 01:00", "input contains invalid characters"},
      {"2024-05-01T10:00:00+0a:00", "input contains invalid characters"},
      {"2024-05-01T10:00:00UTX", "input contains invalid characters"},
      {"abcd-05-01T10:00:00Z", "input contains invalid characters"},
      {"+999999-12-31T23:59:59-01:00", "no possible date and time matching input"},
      {"-999999-01-01T00:00:00+01:00", "no possible date and time matching input"},
      // One step from the form that writers use.
      {"2024-05-01T10:00:00.Z", "input contains invalid characters"},
      {"2024-05-01T10:00:00+1:00", "input contains invalid characters"},
      {"2024-05-01T10:00:00Z0", "trailing input"},
      {"2024-05-01T10:00:00+01:00 1", "trailing input"},
      {"2024-04-31T10:00:00Z", "input is out of range"},
      {"2024-05-01T10:00:00-24:00", "input is out of range"},
  };
  for (const Case& c : cases) {
    const auto parsed = parse_rfc3339(c.text);
    ASSERT_FALSE(parsed.has_value()) << c.text;
    EXPECT_EQ(message(parsed.error()), c.message) << c.text;
  }
}

TEST(TimeRfc3339, RoundTripsInTheLocalZone) {
  struct Case {
    const char* zone;
    const char* utc;
    const char* local;
  };
  const Case cases[] = {
      {"UTC0", "2026-07-01T12:00:00Z", "2026-07-01T12:00:00Z"},
      {"UTC0", "0000-01-01T00:00:00Z", "0000-01-01T00:00:00Z"},
      {"UTC0", "9999-12-31T23:59:59.999Z", "9999-12-31T23:59:59.999Z"},
      {"UTC0", "+10000-01-01T00:00:00Z", "+10000-01-01T00:00:00Z"},
      {"UTC0", "-0044-03-15T12:00:00Z", "-0044-03-15T12:00:00Z"},
      {kZoneWithDst, "2026-07-01T12:00:00Z", "2026-07-01T14:00:00+02:00"},
      {kZoneWithDst, "2026-01-01T12:00:00.000001Z", "2026-01-01T13:00:00.000001+01:00"},
      // Both sides of the autumn change: the same local hour twice.
      {kZoneWithDst, "2026-10-25T00:30:00Z", "2026-10-25T02:30:00+02:00"},
      {kZoneWithDst, "2026-10-25T01:30:00Z", "2026-10-25T02:30:00+01:00"},
      {kZoneWithDst, "0000-01-01T00:00:00Z", "0000-01-01T01:00:00+01:00"},
      {kZoneWithDst, "9999-12-31T22:59:59Z", "9999-12-31T23:59:59+01:00"},
      {kZoneWithDst, "+10000-07-01T00:00:00Z", "+10000-07-01T02:00:00+02:00"},
      {kZoneWithDst, "-0044-03-15T12:00:00Z", "-0044-03-15T13:00:00+01:00"},
  };
  for (const Case& c : cases) {
    const ScopedTimeZone zone(c.zone);
    const auto from_utc = parse_rfc3339(c.utc);
    ASSERT_TRUE(from_utc.has_value()) << c.utc;
    const DateTime local = from_utc->to_local();
    EXPECT_EQ(format_rfc3339(local), c.local) << c.zone << " " << c.utc;

    const auto read_back = parse_rfc3339(format_rfc3339(local));
    ASSERT_TRUE(read_back.has_value()) << c.local;
    EXPECT_EQ(*read_back, local);
    EXPECT_EQ(format_rfc3339(read_back->to_local()), c.local);
  }
}

}  // namespace
}  // namespace platform::time

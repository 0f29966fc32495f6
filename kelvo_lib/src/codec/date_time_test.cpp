#include "kelvo_lib/src/codec/date_time.hpp"

#include "kelvo_lib/src/cbor/cbor_test_support.hpp"
#include "platform/time/rfc3339.hpp"
#include "platform/time/scoped_time_zone_test_support.hpp"

#include <gtest/gtest.h>

namespace kelvo_lib {
namespace {

using cbor::testing::kEarlyEnd;
using cbor::testing::text;

// The date-time read, written back as RFC 3339 text at the offset it holds.
std::string read(const std::string& hex) {
  return cbor::testing::read_hex(hex, [](cbor::Reader& reader) -> cbor::Decoded<std::string> {
    KELVO_DECODE_ASSIGN(const auto value, deserialize_date_time(reader));
    return platform::time::format_rfc3339(value);
  });
}

TEST(CodecDateTime, TextsAreReadLenientlyAndHeldInTheLocalZone) {
  const platform::time::ScopedTimeZone utc("UTC0");
  const struct {
    std::string hex;
    std::string expected;
  } cases[] = {
      {text("2024-05-01T10:00:00+02:00"), "\"2024-05-01T08:00:00Z\""},
      {text("2024-05-01 10:00:00 +0200"), "\"2024-05-01T08:00:00Z\""},
      {text("2024-05-01t10:00:00z"), "\"2024-05-01T10:00:00Z\""},
      {text("2024-5-1T10:0:0UTC"), "\"2024-05-01T10:00:00Z\""},
      {text("2024-05-01T10:00:00.123456789987Z"), "\"2024-05-01T10:00:00.123456789Z\""},
      {text("2024-05-01T10:00:00.5Z"), "\"2024-05-01T10:00:00.500Z\""},
      {text("2016-12-31T23:59:60Z"), "\"2016-12-31T23:59:60Z\""},
      {"c0 " + text("2024-05-01T10:00:00Z"), "\"2024-05-01T10:00:00Z\""},
      {text("2024-05-01T10:00:00"), "Semantic(None, \"premature end of input\")"},
      {text("2024-05-01T10:00:00Z x"), "Semantic(None, \"trailing input\")"},
      {text("2024-02-30T00:00:00Z"), "Semantic(None, \"input is out of range\")"},
      {text("2024-05-01T10:00:00+01:60"), "Semantic(None, \"input is out of range\")"},
      {text("2024-05-01T10:00:00+24:00"), "Semantic(None, \"input is out of range\")"},
      {text("2024/05/01T10:00:00Z"), "Semantic(None, \"input contains invalid characters\")"},
      {"c1 1a 6553f100", "Semantic(None, \"invalid type: integer `1700000000`, expected str\")"},
      {"7f 61 32 ff", "Semantic(None, \"invalid type: string, expected str\")"},
      {"f6", "Semantic(None, \"invalid type: null, expected str\")"},
      {"74 323032342d30352d3031", kEarlyEnd},
      {"62 c328", "Syntax(0)"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(read(c.hex), c.expected) << c.hex;
}

TEST(CodecDateTime, OffsetIsTheLocalZonesAtThatInstant) {
  const platform::time::ScopedTimeZone zone(platform::time::kZoneWithDst);
  EXPECT_EQ(read(text("2024-05-01T10:00:00+02:00")), "\"2024-05-01T10:00:00+02:00\"");
  EXPECT_EQ(read(text("2024-01-01T10:00:00Z")), "\"2024-01-01T11:00:00+01:00\"");
}

TEST(CodecDateTime, OptionalDateTimeIsAbsentOnlyForAnUntaggedNull) {
  const platform::time::ScopedTimeZone utc("UTC0");
  const auto read_optional = [](const std::string& hex) {
    return cbor::testing::read_hex(hex, deserialize_optional_date_time);
  };
  EXPECT_EQ(read_optional("f6"), "None");
  EXPECT_EQ(read_optional("f7"), "None");
  EXPECT_EQ(read_optional(text("2024-05-01T10:00:00Z")), "Some(2024-05-01T10:00:00+00:00)");
  EXPECT_EQ(read_optional("c1 f6"), "Semantic(None, \"invalid type: null, expected str\")");
}

}  // namespace
}  // namespace kelvo_lib

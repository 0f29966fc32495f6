#include "kelvo_lib/src/cbor/integer.hpp"

#include "kelvo_lib/src/cbor/cbor_test_support.hpp"

#include <gtest/gtest.h>

namespace kelvo_lib::cbor {
namespace {

using testing::kEarlyEnd;
using testing::read_hex;

struct Case {
  const char* hex;
  std::string expected;
};

TEST(CborInteger, UnsignedSixtyFourBitFields) {
  const Case cases[] = {
      {"00", "0"},
      {"1b ffffffffffffffff", "18446744073709551615"},
      {"c1 c6 05", "5"},  // other tags are ignored
      {"c2 41 05", "5"},
      {"c2 4a 00000000000000000001", "1"},  // leading zeros do not count
      {"c2 5f 41 01 41 00 ff", "256"},      // big integer bytes in chunks
      {"c2 48 ffffffffffffffff", "18446744073709551615"},
      {"20", "Semantic(None, \"unexpected negative integer\")"},
      {"c3 41 00", "Semantic(None, \"unexpected negative integer\")"},
      {"c2 49 010000000000000000", "Semantic(None, \"integer too large\")"},
      {"c2 51 0100000000000000000000000000000000", "Semantic(None, \"bigint too large\")"},
      {"c2 61 61", "Semantic(None, \"invalid type: string, expected bytes\")"},
      {"c2 c2 41 01", "Semantic(None, \"invalid type: tag, expected bytes\")"},
      {"61 31", "Semantic(None, \"invalid type: string, expected integer\")"},
      {"f9 3c00", "Semantic(None, \"invalid type: floating point `1.0`, expected integer\")"},
      {"f6", "Semantic(None, \"invalid type: null, expected integer\")"},
      {"1a 0001", kEarlyEnd},
      {"c2 45 0102", kEarlyEnd},
  };
  for (const auto& c : cases)
    EXPECT_EQ(read_hex(c.hex, read_u64), c.expected) << c.hex;
}

TEST(CborInteger, SignedThirtyTwoBitFieldsCheckSixtyFourBitsFirst) {
  const Case cases[] = {
      {"1a 7fffffff", "2147483647"},
      {"3a 7fffffff", "-2147483648"},
      {"c3 41 05", "-6"},
      {"1a 80000000", "Semantic(None, \"invalid value: integer `2147483648`, expected i32\")"},
      {"3a 80000000", "Semantic(None, \"invalid value: integer `-2147483649`, expected i32\")"},
      {"3b 7fffffffffffffff",
       "Semantic(None, \"invalid value: integer `-9223372036854775808`, expected i32\")"},
      {"1b 8000000000000000", "Semantic(None, \"integer too large\")"},
      {"3b 8000000000000000", "Semantic(None, \"integer too large\")"},
      {"c3 50 ffffffffffffffffffffffffffffffff", "Semantic(None, \"integer too large\")"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(read_hex(c.hex, read_i32), c.expected) << c.hex;
}

TEST(CborInteger, ByteElementsFollowTheUnsignedRuleThenTheByteRange) {
  const Case cases[] = {
      {"18 ff", "255"},
      {"19 0100", "Semantic(None, \"invalid value: integer `256`, expected u8\")"},
      {"20", "Semantic(None, \"unexpected negative integer\")"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(read_hex(c.hex, read_u8), c.expected) << c.hex;
}

TEST(CborInteger, TextsCoverTheWholeRangeOfBigIntegers) {
  const Uint128 max = ~Uint128{0};
  EXPECT_EQ(integer_text(BigInteger{false, max}), "340282366920938463463374607431768211455");
  EXPECT_EQ(integer_text(BigInteger{true, max}), "-340282366920938463463374607431768211456");
  EXPECT_EQ(integer_text(BigInteger{true, 0}), "-1");
  EXPECT_EQ(integer_text(BigInteger{false, 0}), "0");
}

}  // namespace
}  // namespace kelvo_lib::cbor

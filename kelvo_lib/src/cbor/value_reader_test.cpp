#include "kelvo_lib/src/cbor/value_reader.hpp"

#include "kelvo_lib/src/cbor/cbor_test_support.hpp"

#include <gtest/gtest.h>

namespace kelvo_lib::cbor {
namespace {

using testing::from_hex;
using testing::kEarlyEnd;

// `depth` openers, each holding the next, around an integer.
std::string nested(std::size_t depth, std::string_view opener = "81") {
  std::string hex;
  for (std::size_t i = 0; i < depth; ++i)
    hex += opener;
  return hex + "00";
}

TEST(CborValueReader, ReadsAnyItemAsAGenericValue) {
  const struct {
    std::string hex;
    std::string expected;
  } cases[] = {
      {"18 2a", "Integer(Integer(42))"},
      {"38 29", "Integer(Integer(-42))"},
      {"3b ffffffffffffffff", "Integer(Integer(-18446744073709551616))"},
      {"43 010203", "Bytes([1, 2, 3])"},
      {"5f 41 01 41 02 ff", "Bytes([1, 2])"},
      {"f9 3e00", "Float(1.5)"},
      {"63 616263", "Text(\"abc\")"},
      {"7f 61 61 61 62 ff", "Text(\"ab\")"},
      {"f5", "Bool(true)"},
      {"f6", "Null"},
      {"f7", "Null"},
      {"c1 1a 5f5e1000", "Tag(1, Integer(Integer(1600000000)))"},
      {"c2 41 01", "Tag(2, Bytes([1]))"},
      {"82 01 80", "Array([Integer(Integer(1)), Array([])])"},
      {"9f 01 ff", "Array([Integer(Integer(1))])"},
      {"a1 61 61 01", "Map([(Text(\"a\"), Integer(Integer(1)))])"},
      {"bf ff", "Map([])"},
      {"f0", "Semantic(None, \"invalid type: simple, expected known simple value\")"},
      {"ff", "Semantic(None, \"invalid type: break, expected non-break\")"},
      {"81", kEarlyEnd},
      {"9b ffffffffffffffff 00", kEarlyEnd},
      {"bb ffffffffffffffff 00", kEarlyEnd},
      {"62 c328", "Syntax(0)"},
      {"7f 41 61 ff", "Syntax(1)"},
      {"a1 f8 15 01", "Syntax(1)"},
      {"c1 c1 c1", kEarlyEnd},
  };
  for (const auto& c : cases)
    EXPECT_EQ(testing::read_hex(c.hex, read_value), c.expected) << c.hex;
}

// Arrays, maps and tags each nest one level: no message builds a value deeper than the budget,
// so none is deeper to take apart again.
TEST(CborValueReader, NestingDeeperThanTheBudgetIsRefused) {
  const struct {
    std::string_view opener;
    std::string_view value_start;
  } cases[] = {
      {"81", "Array([Array(["},
      {"a1 00", "Map([(Integer(Integer(0)), Map([("},
      {"c1", "Tag(1, Tag(1, "},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(testing::read_hex(nested(256, c.opener), read_value).starts_with(c.value_start))
        << c.opener;
    EXPECT_EQ(testing::read_hex(nested(257, c.opener), read_value), "RecursionLimitExceeded")
        << c.opener;
    EXPECT_EQ(testing::read_hex(nested(100'000, c.opener), read_value), "RecursionLimitExceeded")
        << c.opener;
  }
}

}  // namespace
}  // namespace kelvo_lib::cbor

#include "kelvo_lib/src/cbor/skip.hpp"

#include "kelvo_lib/src/cbor/cbor_test_support.hpp"

#include <gtest/gtest.h>

namespace kelvo_lib::cbor {
namespace {

using testing::from_hex;
using testing::kEarlyEnd;

// "ok" when the item was skipped and the whole message consumed.
std::string skipped(const std::vector<std::uint8_t>& message) {
  Reader reader(message);
  const auto result = skip_value(reader);
  if (!result)
    return result.error().text();
  return reader.position() == message.size() ? "ok" : "stopped early";
}

std::string nested(const char* opener, std::size_t depth) {
  std::string hex;
  for (std::size_t i = 0; i < depth; ++i)
    hex += opener;
  return hex + "00";
}

TEST(CborSkip, DropsOneItemOfAnyKind) {
  const struct {
    std::string hex;
    std::string expected;
  } cases[] = {
      {"00", "ok"},
      {"3b ffffffffffffffff", "ok"},
      {"f9 3c00", "ok"},
      {"fa 3fc00000", "ok"},
      {"fb 3ff8000000000000", "ok"},
      {"f4", "ok"},
      {"f7", "ok"},
      {"43 010203", "ok"},
      {"5f 41 01 5f 41 02 ff ff", "ok"},
      {"7f 61 61 ff", "ok"},
      {"82 01 82 02 03", "ok"},
      {"9f 01 9f ff ff", "ok"},
      {"a1 61 61 80", "ok"},
      {"bf 01 a1 02 03 ff", "ok"},
      {"c1 c1 00", "ok"},
      {"c2 41 01", "ok"},
      {"c3 50 7fffffffffffffffffffffffffffffff", "ok"},
      // Longer than a big integer: a tag like any other.
      {"c3 51 ffffffffffffffffffffffffffffffffff", "ok"},
      {"c3 50 80000000000000000000000000000000", "Semantic(None, \"integer too large\")"},
      {"f0", "Semantic(None, \"invalid type: simple, expected known simple value\")"},
      {"f8 ff", "Semantic(None, \"invalid type: simple, expected known simple value\")"},
      {"ff", "Semantic(None, \"invalid type: break, expected non-break\")"},
      {"bf 01 ff", "Semantic(None, \"invalid type: break, expected non-break\")"},
      {"62 c328", "Syntax(0)"},
      {"7f 41 61 ff", "Syntax(1)"},
      {"82 01", kEarlyEnd},
      {"5b ffffffffffffffff 00", kEarlyEnd},
      {"1c", "Syntax(0)"},
      {"82 01 f8 14", "Syntax(2)"},
      {nested("81", 256), "ok"},
      {nested("81", 257), "RecursionLimitExceeded"},
      {nested("a1 00", 257), "RecursionLimitExceeded"},
      {nested("c1", 256), "ok"},
      {nested("c1", 257), "RecursionLimitExceeded"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(skipped(from_hex(c.hex)), c.expected) << c.hex;
}

}  // namespace
}  // namespace kelvo_lib::cbor

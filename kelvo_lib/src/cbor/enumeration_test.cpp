#include "kelvo_lib/src/cbor/enumeration.hpp"

#include <fmt/format.h>

#include "kelvo_lib/src/cbor/cbor_test_support.hpp"
#include "kelvo_lib/src/cbor/integer.hpp"

#include <gtest/gtest.h>

namespace kelvo_lib::cbor {
namespace {

using testing::kEarlyEnd;

constexpr std::array<std::string_view, 3> kShapes{"Unit", "Number", "Text"};

// The variant read, then where the reader stands after it.
std::string read_shape(std::string_view hex, unsigned budget = kNestingBudget) {
  const auto message = testing::from_hex(hex);
  Reader reader(message, kScratchSize, budget);
  const auto shape = read_enum(reader, kShapes, [&](std::size_t variant) -> Decoded<std::string> {
    if (variant != 1)
      return std::string(kShapes[variant]);
    KELVO_DECODE_ASSIGN(const std::uint64_t number, read_u64(reader));
    return fmt::format("Number({})", number);
  });
  if (!shape)
    return shape.error().text();
  return fmt::format("{} at {}", *shape, reader.position());
}

TEST(CborEnumeration, VariantNameAsTextOrAsTheKeyOfAOneEntryMap) {
  const struct {
    const char* hex;
    std::string expected;
  } cases[] = {
      {"64 556e6974", "Unit at 5"},
      // A variant without payload leaves the entry's value for the next reader.
      {"a1 64 556e6974 07", "Unit at 6"},
      {"a1 66 4e756d626572 05", "Number(5) at 9"},
      // In the text form the payload is the item after the name.
      {"66 4e756d626572 05", "Number(5) at 8"},
      {"66 4e756d626572", kEarlyEnd},
      {"c1 a1 c1 46 4e756d626572 05", "Number(5) at 11"},
      {"64 756e6974",
       "Semantic(None, \"unknown variant `unit`, expected one of `Unit`, `Number`, `Text`\")"},
      {"a1 42 ff61 00",
       "Semantic(None, \"unknown variant `\xef\xbf\xbd"
       "a`, expected one of `Unit`, `Number`, "
       "`Text`\")"},
      {"a1 02 05", "Semantic(None, \"invalid type: integer `2`, expected str or bytes\")"},
      {"a2 64 556e6974 f6 64 54657874 f6", "Semantic(None, \"invalid type: map, expected enum\")"},
      {"bf 64 556e6974 f6 ff", "Semantic(None, \"invalid type: map, expected enum\")"},
      {"62 c328", "Syntax(0)"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(read_shape(c.hex), c.expected) << c.hex;
}

TEST(CborEnumeration, RefusedItemsAreDescribedByTheirHeader) {
  const struct {
    const char* hex;
    const char* found;
  } cases[] = {
      {"02", "integer `2`"},
      {"39 01f3", "integer `-500`"},
      {"3b ffffffffffffffff", "integer `-18446744073709551616`"},
      {"f9 3c00", "floating point `1.0`"},
      {"fb 3ff8000000000000", "floating point `1.5`"},
      {"fb 4341c37937e08000", "floating point `1.0e+16`"},
      {"fb fe37e43c8800759c", "floating point `-1.0e+300`"},
      {"f4", "boolean `false`"},
      {"f5", "boolean `true`"},
      {"f6", "null"},
      {"f7", "undefined"},
      {"f0", "simple"},
      {"40", "bytes"},
      {"80", "sequence"},
      {"ff", "break"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(read_shape(c.hex),
              fmt::format("Semantic(None, \"invalid type: {}, expected enum\")", c.found))
        << c.hex;
  }
}

TEST(CborEnumeration, TakesALevel) {
  EXPECT_EQ(read_shape("64 556e6974", 0), "RecursionLimitExceeded");
}

TEST(CborEnumeration, ExpectedNamesListedByCount) {
  const std::array<std::string_view, 3> names{"A", "B", "C"};
  EXPECT_EQ(expected_names(std::span(names).first(1)), "`A`");
  EXPECT_EQ(expected_names(std::span(names).first(2)), "`A` or `B`");
  EXPECT_EQ(expected_names(names), "one of `A`, `B`, `C`");
}

}  // namespace
}  // namespace kelvo_lib::cbor

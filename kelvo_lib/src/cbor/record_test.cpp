#include "kelvo_lib/src/cbor/record.hpp"

#include "kelvo_lib/src/cbor/boolean.hpp"
#include "kelvo_lib/src/cbor/cbor_test_support.hpp"
#include "kelvo_lib/src/cbor/integer.hpp"
#include "kelvo_lib/src/cbor/optional.hpp"
#include "kelvo_lib/src/cbor/string.hpp"
#include "platform/base/unreachable.hpp"

#include <gtest/gtest.h>

namespace kelvo_lib::cbor {
namespace {

using testing::kEarlyEnd;
using testing::read_hex;

// A record of two required fields and an optional one.
struct Entry {
  std::string name;
  std::uint64_t count = 0;
  std::optional<std::string> note;
};

void debug_fmt(platform::debug::Formatter& f, const Entry& entry) {
  platform::debug::StructBuilder(f, "Entry")
      .field("name", entry.name)
      .field("count", entry.count)
      .field("note", entry.note)
      .finish();
}

enum class EntryField { Name, Count, Note };
constexpr auto kEntryFields = fields<EntryField>(
    {{EntryField::Name, "name"}, {EntryField::Count, "count"}, {EntryField::Note, "note", false}});

Decoded<Entry> read_entry(Reader& reader) {
  Entry entry;
  KELVO_DECODE_TRY(read_record(reader, kEntryFields, [&](EntryField field) -> Decoded<void> {
    switch (field) {
      case EntryField::Name:
        return store(read_text(reader), entry.name);
      case EntryField::Count:
        return store(read_u64(reader), entry.count);
      case EntryField::Note:
        return store(read_optional(reader, read_text), entry.note);
    }
    platform::unreachable();
  }));
  return entry;
}

// Keys in hex: "name" 64 6e616d65, "count" 65 636f756e74, "note" 64 6e6f7465.
TEST(CborRecord, FieldsByNameInAnyOrder) {
  const struct {
    const char* hex;
    std::string expected;
  } cases[] = {
      {"a2 64 6e616d65 61 78 65 636f756e74 01", "Entry { name: \"x\", count: 1, note: None }"},
      {"a3 65 636f756e74 02 64 6e6f7465 61 6e 64 6e616d65 61 78",
       "Entry { name: \"x\", count: 2, note: Some(\"n\") }"},
      // Keys as byte strings name fields as texts do.
      {"a2 44 6e616d65 61 78 45 636f756e74 01", "Entry { name: \"x\", count: 1, note: None }"},
      {"bf 64 6e616d65 61 78 65 636f756e74 01 ff", "Entry { name: \"x\", count: 1, note: None }"},
      {"c1 a2 c1 64 6e616d65 c1 61 78 65 636f756e74 c1 01",
       "Entry { name: \"x\", count: 1, note: None }"},
      // Unknown keys are skipped whatever their value.
      {"a3 64 6e616d65 61 78 65 6578747261 82 a1 00 80 a0 65 636f756e74 01",
       "Entry { name: \"x\", count: 1, note: None }"},
      {"a3 64 6e616d65 61 78 65 636f756e74 01 64 6e6f7465 f6",
       "Entry { name: \"x\", count: 1, note: None }"},
      {"a3 64 6e616d65 61 78 65 636f756e74 01 64 6e6f7465 f7",
       "Entry { name: \"x\", count: 1, note: None }"},
      // A tag in front of null makes the optional value present.
      {"a3 64 6e616d65 61 78 65 636f756e74 01 64 6e6f7465 c1 f6",
       "Semantic(None, \"invalid type: null, expected string\")"},
      // Letter case matters: "Name" names no field.
      {"a2 64 4e616d65 61 78 65 636f756e74 01", "Semantic(None, \"missing field `name`\")"},
      {"a0", "Semantic(None, \"missing field `name`\")"},
      {"a1 64 6e616d65 61 78", "Semantic(None, \"missing field `count`\")"},
      // The second key is refused before its value, which this message does not even hold.
      {"a2 65 636f756e74 01 65 636f756e74", "Semantic(None, \"duplicate field `count`\")"},
      {"82 61 78 01", "Semantic(None, \"invalid type: sequence, expected map\")"},
      {"a1 02 01", "Semantic(None, \"invalid type: integer `2`, expected str or bytes\")"},
      {"a1 7f 61 61 ff 01", "Semantic(None, \"invalid type: string, expected str or bytes\")"},
      {"a1 62 c328 01", "Syntax(1)"},
      // A byte-string key is not checked for UTF-8; it names no field here.
      {"a1 42 c328 01", "Semantic(None, \"missing field `name`\")"},
      {"a1 61 78 f0", "Semantic(None, \"invalid type: simple, expected known simple value\")"},
      {"a1 64 6e616d65 62 61", kEarlyEnd},
      {"bf 64 6e616d65 61 78", kEarlyEnd},
  };
  for (const auto& c : cases)
    EXPECT_EQ(read_hex(c.hex, read_entry), c.expected) << c.hex;
}

TEST(CborRecord, KeysLongerThanTheScratchAreaAreRefused) {
  const auto message = testing::from_hex("a1 65 636f756e74 01");
  Reader reader(message, 4);
  EXPECT_EQ(testing::outcome(read_entry(reader)),
            "Semantic(None, \"invalid type: string, expected str or bytes\")");
}

TEST(CborRecord, TakesOneLevelAndGivesItBack) {
  const auto message = testing::from_hex("a2 64 6e616d65 61 78 65 636f756e74 01");
  Reader reader(message, kScratchSize, 1);
  EXPECT_TRUE(read_entry(reader));
  EXPECT_EQ(reader.budget(), 1u);
  Reader exhausted(message, kScratchSize, 0);
  EXPECT_EQ(testing::outcome(read_entry(exhausted)), "RecursionLimitExceeded");
}

TEST(CborBoolean, OnlyFalseOrTrueWithThePositionOfAnythingElse) {
  const struct {
    const char* hex;
    std::string expected;
  } cases[] = {
      {"f5", "true"},
      {"c1 f4", "false"},
      {"f6", "Semantic(Some(0), \"expected bool\")"},
      {"c1 c1 01", "Semantic(Some(2), \"expected bool\")"},
      {"c1 f8 14", "Syntax(1)"},
      {"", kEarlyEnd},
  };
  for (const auto& c : cases)
    EXPECT_EQ(read_hex(c.hex, read_bool), c.expected) << c.hex;
}

}  // namespace
}  // namespace kelvo_lib::cbor

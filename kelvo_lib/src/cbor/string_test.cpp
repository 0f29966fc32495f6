#include "kelvo_lib/src/cbor/string.hpp"

#include "kelvo_lib/src/cbor/cbor_test_support.hpp"

#include <gtest/gtest.h>

namespace kelvo_lib::cbor {
namespace {

using testing::kEarlyEnd;
using testing::read_hex;

TEST(CborString, TextsDefiniteOrInChunks) {
  const struct {
    const char* hex;
    std::string expected;
  } cases[] = {
      {"60", "\"\""},
      {"63 616263", "\"abc\""},
      {"c0 c1 61 61", "\"a\""},  // tags are ignored
      {"7f ff", "\"\""},
      {"7f 61 61 62 6263 ff", "\"abc\""},
      {"7f 7f 61 61 ff 61 62 ff", "\"ab\""},  // a chunk may itself be in chunks
      {"62 c3a9", "\"é\""},
      // Invalid UTF-8 is refused at the header of the text or of the chunk that holds it.
      {"62 c328", "Syntax(0)"},
      {"7f 61 61 61 ff ff", "Syntax(3)"},
      // A multi-byte character split across chunks is invalid in each of them.
      {"7f 61 c3 61 a9 ff", "Syntax(1)"},
      {"7f 41 61 ff", "Syntax(1)"},
      {"7f 7f 41 61 ff ff", "Syntax(2)"},
      {"41 61", "Semantic(None, \"invalid type: bytes, expected string\")"},
      {"80", "Semantic(None, \"invalid type: sequence, expected string\")"},
      {"63 6162", kEarlyEnd},
      {"7f 61 61", kEarlyEnd},
  };
  for (const auto& c : cases)
    EXPECT_EQ(read_hex(c.hex, read_text), c.expected) << c.hex;
}

TEST(CborString, ByteStringChunksMustBeByteStrings) {
  const auto gather = [](Reader& reader) -> Decoded<std::string> {
    KELVO_DECODE_ASSIGN(const Header header, reader.pull());
    return gather_string(reader, header);
  };
  EXPECT_EQ(read_hex("5f 42 ff00 41 c3 ff", gather), "\"\\xFF\\0\\xC3\"");
  EXPECT_EQ(read_hex("5f 61 61 ff", gather), "Syntax(1)");
}

}  // namespace
}  // namespace kelvo_lib::cbor

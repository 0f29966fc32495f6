#include "kelvo_lib/src/cbor/decode_error.hpp"

#include <gtest/gtest.h>

namespace kelvo_lib::cbor {
namespace {

TEST(CborDecodeError, TextFormIsTheKindWithItsContents) {
  const struct {
    DecodeError error;
    const char* expected;
  } cases[] = {
      {DecodeError::end_of_message(),
       "Io(Custom { kind: UnexpectedEof, error: \"failed to fill whole buffer\" })"},
      {DecodeError::Syntax{17}, "Syntax(17)"},
      {DecodeError::Semantic{4, "expected bool"}, "Semantic(Some(4), \"expected bool\")"},
      {DecodeError::semantic(std::string("a\"b\\c\td\re\nf\0g\x7f", 14)),
       "Semantic(None, \"a\\\"b\\\\c\\td\\re\\nf\\0g\\u{7f}\")"},
      {DecodeError::RecursionLimitExceeded{}, "RecursionLimitExceeded"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.error.text(), c.expected);
}

}  // namespace
}  // namespace kelvo_lib::cbor

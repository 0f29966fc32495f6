#include "kelvo_lib/src/json/json_escape.hpp"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace kelvo_lib {
namespace {

using Json = nlohmann::ordered_json;

// What the serializer's compact form makes of the text, without the quotation marks around it.
std::string dumped(std::string_view text) {
  const std::string quoted =
      Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
  return quoted.substr(1, quoted.size() - 2);
}

TEST(JsonEscape, TextsAsTheSerializerWritesThem) {
  std::string controls;
  for (char c = 0; c < 0x20; ++c)
    controls += c;
  const std::string texts[] = {
      "",
      "plain text",
      "quote \" backslash \\ slash /",
      controls + "\x7f",
      "\x1b[31mred\x1b[0m",
      "\u00fc \u65e5\u672c \U0001F600 \xEF\xBF\xBD",
      // Invalid: bytes that never begin a character, a lone continuation, overlong forms, a
      // surrogate, a code point above U+10FFFF, characters cut short in the middle and at the end.
      "\xff",
      "a\x80z",
      "\xc0\xaf \xe0\x80\x80 overlong",
      "\xed\xa0\x80 surrogate",
      "\xf4\x90\x80\x80 beyond U+10FFFF",
      "\xf5\x80",
      "\xe2\x82 cut in the middle",
      "\xe2\x28\xa1",
      "\xf0\x9f\x98 \"\n",
      "cut at the end \xf0\x9f\x98",
  };
  for (const std::string& text : texts) {
    std::string out = "kept";
    append_json_escaped(out, text);
    EXPECT_EQ(out, "kept" + dumped(text)) << testing::PrintToString(text);
  }
}

TEST(JsonEscape, ABytePlacedAnywhereInALongRunIsEscaped) {
  // Long runs are passed over a word at a time: every place in and around the words counts.
  const std::string specials[] = {"\"",   "\\",   "\n",       std::string(1, '\0'),
                                  "\x1f", "\x7f", "\xC3\xA9", "\xff"};
  for (const std::string& special : specials) {
    for (std::size_t at = 0; at <= 17; ++at) {
      const std::string text = std::string(at, 'a') + special + std::string(17 - at, '!');
      std::string out;
      append_json_escaped(out, text);
      EXPECT_EQ(out, dumped(text)) << testing::PrintToString(text);
    }
  }
}

TEST(JsonEscape, AChunkLeavesOnlyACharacterCutShortAtItsEnd) {
  const std::string replacement = "\xEF\xBF\xBD";
  struct Case {
    std::string_view chunk;
    std::size_t taken;
    std::string escaped;
  };
  const Case cases[] = {
      {"", 0, ""},
      {"ok\n", 3, "ok\\n"},
      {"\xC3\xA9", 2, "\xC3\xA9"},
      {"a\xC3", 1, "a"},
      {"a\xE2\x82", 1, "a"},
      {"\xF0\x9F\x98", 0, ""},
      // Bytes at the end that no byte after them could make a character: a lone continuation,
      // bytes that begin none, the starts of an overlong form and of a code point above U+10FFFF
      // with the byte that makes them invalid, a character cut short by the next one.
      {"\x04\x91", 2, "\\u0004" + replacement},
      {"a\xFF", 2, "a" + replacement},
      {"\xC0", 1, replacement},
      {"\xE0\x80", 2, replacement + replacement},
      {"\xF4\x90", 2, replacement + replacement},
      {"\xE2\x28", 2, replacement + "("},
  };
  for (const Case& c : cases) {
    std::string out = "kept";
    EXPECT_EQ(append_json_escaped_piece(out, c.chunk), c.taken) << testing::PrintToString(c.chunk);
    EXPECT_EQ(out, "kept" + c.escaped) << testing::PrintToString(c.chunk);
  }
}

}  // namespace
}  // namespace kelvo_lib

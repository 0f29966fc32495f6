#include "kelvo/src/client/commands/log/json_string_writer.hpp"

#include <vector>

#include "kelvo_lib/src/json/task_json.hpp"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

// What the compact JSON form makes of the text, without the quotation marks around it.
std::string compact_form(const std::string& text) {
  const std::string quoted = kelvo_lib::compact_json(kelvo_lib::Json(text));
  return quoted.substr(1, quoted.size() - 2);
}

std::string written(const std::vector<std::string_view>& pieces) {
  std::string escaped;
  JsonStringWriter writer([&](std::string_view piece) { escaped += piece; });
  for (const auto piece : pieces)
    writer.write(piece);
  writer.finish();
  return escaped;
}

TEST(JsonStringWriter, WritesWhatTheCompactFormWritesWhereverTheTextIsSplit) {
  std::string controls;
  for (char c = 0; c < 0x20; ++c)
    controls += c;
  const std::string cases[] = {
      "",
      "plain text",
      "say \"hi\" \\ back\r\n\t\b\f/",
      controls + "\x7f",
      "\x1b[31mred\x1b[0m",
      "\xC3\xA9 \xE4\xB8\xAD \xF0\x9F\x98\x80 \xEF\xBF\xBD",
      // Invalid: lone continuation and bytes that never begin a character, a truncated end,
      // overlong forms, a surrogate, a code point above U+10FFFF, a character cut short.
      "\x80",
      "a\xFF\xFE b",
      "a\xC3",
      "\xE2\x82",
      "\xF0\x9F\x98",
      "\xC0\xAF \xE0\x80\x80",
      "\xED\xA0\x80",
      "\xF4\x90\x80\x80",
      "\xF0\x9F\x98"
      "a\xE2\x82\xAC\xE2",
  };
  for (const std::string& text : cases) {
    const std::string expected = compact_form(text);
    EXPECT_EQ(written({text}), expected) << text;
    for (std::size_t split = 0; split <= text.size(); ++split) {
      const std::string_view whole(text);
      EXPECT_EQ(written({whole.substr(0, split), whole.substr(split)}), expected)
          << text << " split at " << split;
    }
    std::vector<std::string_view> bytes;
    for (std::size_t i = 0; i < text.size(); ++i)
      bytes.push_back(std::string_view(text).substr(i, 1));
    EXPECT_EQ(written(bytes), expected) << text << " byte by byte";
  }
}

TEST(JsonStringWriter, HandsLongTextsOverInPieces) {
  std::string text;
  while (text.size() < 300 * 1024)
    text += "\xC3\xA9\"\n\x01 line ";
  std::vector<std::string> pieces;
  JsonStringWriter writer([&](std::string_view piece) { pieces.emplace_back(piece); });
  for (std::size_t at = 0; at < text.size(); at += 4095)
    writer.write(std::string_view(text).substr(at, 4095));
  writer.finish();
  EXPECT_GT(pieces.size(), 4u);
  std::string escaped;
  for (const auto& piece : pieces) {
    EXPECT_LT(piece.size(), 2 * 64 * 1024);
    escaped += piece;
  }
  EXPECT_EQ(escaped, compact_form(text));
}

}  // namespace
}  // namespace kelvo

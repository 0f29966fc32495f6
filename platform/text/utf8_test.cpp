#include "platform/text/utf8.hpp"

#include <array>
#include <vector>

#include <gtest/gtest.h>

namespace platform::utf8 {
namespace {

TEST(TextUtf8, ValidateReportsPrefixAndErrorLength) {
  struct Case {
    std::string input;
    std::optional<std::size_t> valid_up_to;  // absent: valid
    std::optional<std::size_t> error_len;
  };
  const std::vector<Case> cases{
      {"", std::nullopt, std::nullopt},
      {"h\xC3\xA9llo \xF0\x9F\x98\x80", std::nullopt, std::nullopt},
      {"ab\xFF", 2, 1},
      {"ab\xC3", 2, std::nullopt},     // cut short: could still complete
      {"a\xE2\x82", 1, std::nullopt},  // cut short after two of three bytes
      {"a\xE2\x28\xA1", 1, 1},         // bad continuation
      {"\xED\xA0\x80", 0, 1},          // surrogate
      {"\xC0\x80", 0, 1},              // overlong
      {"\xF4\x90\x80\x80", 0, 1},      // above U+10FFFF
      // Long ASCII runs around the bad byte, at and beside eight-byte boundaries.
      {std::string(7, 'a') + "\xFF" + std::string(8, 'b'), 7, 1},
      {std::string(8, 'a') + "\xC3", 8, std::nullopt},
      {std::string(16, 'a') + "\xFF", 16, 1},
      {std::string(10, 'a') + "\xC3\xA9" + std::string(10, 'b') + "\xFF", 22, 1},
      {std::string(40, 'a') + "\xC3\xA9" + std::string(9, 'b'), std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    const auto error = validate(c.input);
    ASSERT_EQ(error.has_value(), c.valid_up_to.has_value()) << c.input;
    if (!error)
      continue;
    EXPECT_EQ(error->valid_up_to, *c.valid_up_to) << c.input;
    EXPECT_EQ(error->error_len, c.error_len) << c.input;
  }
}

TEST(TextUtf8, LossyReplacesEachInvalidSequenceOnce) {
  EXPECT_EQ(to_lossy("a\xFF"
                     "b"),
            "a\xEF\xBF\xBD"
            "b");
  EXPECT_EQ(to_lossy("\xE2\x82"), "\xEF\xBF\xBD");
  EXPECT_EQ(to_lossy("\xE2\x28\xA1"), "\xEF\xBF\xBD(\xEF\xBF\xBD");
  EXPECT_EQ(to_lossy("ok \xC3\xA9"), "ok \xC3\xA9");
}

// Texts that the checks of texts in chunks must judge as the whole text is judged.
constexpr std::string_view kTextsToSplit[] = {
    "",
    "plain",
    "h\xC3\xA9llo \xE2\x82\xAC \xF0\x9F\x98\x80",
    "\xF0\x9F\x98\x80\xF0\x9F\x98\x80",
    // Invalid: a lone lead or continuation, too many continuations, a character cut short at
    // either end or in the middle, overlong forms, a surrogate, a code point above U+10FFFF.
    "\xFF",
    "\xA9"
    "abc",
    "abc\xA9",
    "\x80\x80\x80\x80",
    "a\xC3\xA9\xA9",
    "\xE2\x82",
    "\x82\xAC",
    "a\xE2\x82"
    "b",
    "abc\xF0\x9F\x98",
    "\xC0\x80",
    "\xE0\x80\x80",
    "\xED\xA0\x80",
    "\xF4\x90\x80\x80",
};

// The text in three chunks at every pair of cuts, empty chunks among them.
std::vector<std::array<std::string_view, 3>> three_chunk_splits(std::string_view text) {
  std::vector<std::array<std::string_view, 3>> splits;
  for (std::size_t first = 0; first <= text.size(); ++first) {
    for (std::size_t second = first; second <= text.size(); ++second) {
      splits.push_back(
          {text.substr(0, first), text.substr(first, second - first), text.substr(second)});
    }
  }
  return splits;
}

TEST(TextUtf8, BackwardsCheckAgreesWithTheWholeTextHoweverItIsSplit) {
  for (const std::string_view text : kTextsToSplit) {
    for (const auto& chunks : three_chunk_splits(text)) {
      BackwardsCheck check;
      for (auto chunk = chunks.rbegin(); chunk != chunks.rend(); ++chunk)
        check.prepend(*chunk);
      EXPECT_EQ(check.valid(), is_valid(text)) << ::testing::PrintToString(chunks);
    }
  }
}

TEST(TextUtf8, ForwardsCheckAgreesWithTheWholeTextHoweverItIsSplit) {
  for (const std::string_view text : kTextsToSplit) {
    for (const auto& chunks : three_chunk_splits(text)) {
      ForwardsCheck check;
      for (const std::string_view chunk : chunks)
        check.append(chunk);
      EXPECT_EQ(check.valid(), is_valid(text)) << ::testing::PrintToString(chunks);
    }
  }
}

TEST(TextUtf8, ForwardsCheckJudgesCharactersSplitBetweenChunks) {
  struct Case {
    std::vector<std::string_view> chunks;
    bool valid;
  };
  const Case cases[] = {
      {{}, true},
      {{"", "", ""}, true},
      // Characters of two, three and four bytes, cut after each of their bytes.
      {{"\xC3", "\xA9"}, true},
      {{"\xE2", "\x82\xAC"}, true},
      {{"\xE2\x82", "\xAC"}, true},
      {{"\xF0", "\x9F\x98\x80"}, true},
      {{"\xF0\x9F", "\x98\x80"}, true},
      {{"\xF0\x9F\x98", "\x80"}, true},
      {{"\xF0", "", "\x9F", "\x98", "", "\x80"}, true},
      {{"a\xC3", "\xA9 \xE2", "\x82\xAC z"}, true},
      // A character left unfinished at the end.
      {{"a\xC3"}, false},
      {{"\xF0\x9F", "\x98"}, false},
      {{"\xE2\x82", ""}, false},
      // Invalid sequences split between chunks: an overlong form, a surrogate, a code point above
      // U+10FFFF, a character cut short by the next one, a continuation too many; and what
      // follows an invalid sequence does not mend it.
      {{"\xE0", "\x80\x80"}, false},
      {{"\xED", "\xA0\x80"}, false},
      {{"\xF4", "\x90", "\x80\x80"}, false},
      {{"\xC3", "a"}, false},
      {{"\xE2\x82", "\xE2\x82\xAC"}, false},
      {{"\xC3\xA9", "\xA9"}, false},
      {{"\xFF", "ok"}, false},
  };
  for (const Case& c : cases) {
    ForwardsCheck check;
    for (const std::string_view chunk : c.chunks)
      check.append(chunk);
    EXPECT_EQ(check.valid(), c.valid) << ::testing::PrintToString(c.chunks);
  }
}

TEST(TextUtf8, AppendEncodesEveryLength) {
  std::string out;
  for (const char32_t c : {U'A', U'\u00e9', U'\u20ac', U'\U0001F600'})
    append(out, c);
  EXPECT_EQ(out, "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
}

}  // namespace
}  // namespace platform::utf8

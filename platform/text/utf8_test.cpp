#include "platform/text/utf8.hpp"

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

TEST(TextUtf8, BackwardsCheckAgreesWithTheWholeTextHoweverItIsSplit) {
  const std::string texts[] = {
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
      "\xC0\x80",
      "\xED\xA0\x80",
      "\xF4\x90\x80\x80",
  };
  for (const std::string& text : texts) {
    // Three pieces at every pair of cuts, given from the last to the first.
    for (std::size_t first = 0; first <= text.size(); ++first) {
      for (std::size_t second = first; second <= text.size(); ++second) {
        BackwardsCheck check;
        check.prepend(std::string_view(text).substr(second));
        check.prepend(std::string_view(text).substr(first, second - first));
        check.prepend(std::string_view(text).substr(0, first));
        EXPECT_EQ(check.valid(), is_valid(text))
            << ::testing::PrintToString(text) << " cut at " << first << " and " << second;
      }
    }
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

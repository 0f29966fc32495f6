#include "platform/os/utf16.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace platform::utf16 {
namespace {

TEST(OsUtf16, ConvertsWellFormedAndUnpairedUnits) {
  struct Case {
    std::u16string units;
    std::string system_text;
    std::optional<std::string> unicode;
    std::string lossy;
    std::string quoted;
  };
  const std::vector<Case> cases{
      {u"", "", "", "", R"("")"},
      {u"C:\\Users\\\u00e9", "C:\\Users\\\xC3\xA9", "C:\\Users\\\xC3\xA9", "C:\\Users\\\xC3\xA9",
       R"("C:\\Users\\)"
       "\xC3\xA9"
       R"(")"},
      // A pair is one code point, written in four bytes.
      {u"\U0001F600", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80",
       "\"\xF0\x9F\x98\x80\""},
      // Unpaired: a high surrogate alone, a low one alone, two high ones in a row.
      {u"a\xD800z", "a\xED\xA0\x80z", std::nullopt, "a\xEF\xBF\xBDz", R"("a\u{d800}z")"},
      {u"\xDC00", "\xED\xB0\x80", std::nullopt, "\xEF\xBF\xBD", R"("\u{dc00}")"},
      {u"\xD800\xD800\xDC00", "\xED\xA0\x80\xF0\x90\x80\x80", std::nullopt,
       "\xEF\xBF\xBD\xF0\x90\x80\x80", "\"\\u{d800}\xF0\x90\x80\x80\""},
      // Quoting escapes what it escapes in any text, around an unpaired unit too.
      {u"\"\n\xD800\\", "\"\n\xED\xA0\x80\\", std::nullopt, "\"\n\xEF\xBF\xBD\\",
       R"("\"\n\u{d800}\\")"},
  };
  for (const auto& c : cases) {
    const std::string name = c.system_text;
    EXPECT_EQ(to_system_text(c.units), c.system_text) << name;
    EXPECT_EQ(from_system_text(c.system_text), c.units) << name;
    EXPECT_EQ(to_utf8(c.units), c.unicode) << name;
    EXPECT_EQ(to_utf8_lossy(c.units), c.lossy) << name;
    EXPECT_EQ(quote(c.units), c.quoted) << name;
  }
}

TEST(OsUtf16, SystemTextThatIsNeitherUtf8NorAnEncodedSurrogateBecomesReplacements) {
  EXPECT_EQ(from_system_text("a\xFF"
                             "b\xC3"),
            u"a\xFFFD"
            u"b\xFFFD");
}

}  // namespace
}  // namespace platform::utf16

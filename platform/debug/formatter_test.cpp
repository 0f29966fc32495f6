#include "platform/debug/formatter.hpp"

#include <limits>

#include <gtest/gtest.h>

namespace platform::debug {
namespace {

struct Point {
  std::int64_t x;
  std::optional<std::string> label;
};

void debug_fmt(Formatter& f, const Point& p) {
  StructBuilder(f, "Point").field("x", p.x).field("label", p.label).finish();
}

struct Empty {};
void debug_fmt(Formatter& f, const Empty&) {
  StructBuilder(f, "Empty").finish();
}

TEST(DebugFormatter, CompactLayouts) {
  const std::vector<Point> points{{1, "a"}, {-2, std::nullopt}};
  EXPECT_EQ(to_debug(points),
            R"([Point { x: 1, label: Some("a") }, Point { x: -2, label: None }])");
  EXPECT_EQ(to_debug(std::vector<int>{}), "[]");
  EXPECT_EQ(to_debug(std::map<std::string, bool>{{"k", true}}), R"({"k": true})");
  EXPECT_EQ(to_debug(Empty{}), "Empty");
  EXPECT_EQ(to_debug(std::pair<int, int>{1, 2}), "(1, 2)");
}

TEST(DebugFormatter, PrettyLayoutNestsFourSpacesWithTrailingCommas) {
  const std::map<std::string, Point> points{{"p", {7, "x"}}};
  EXPECT_EQ(to_debug(points, true),
            "{\n"
            "    \"p\": Point {\n"
            "        x: 7,\n"
            "        label: Some(\n"
            "            \"x\",\n"
            "        ),\n"
            "    },\n"
            "}");
  EXPECT_EQ(to_debug(std::vector<int>{}, true), "[]");
  EXPECT_EQ(to_debug(std::optional<int>{}, true), "None");
}

TEST(DebugFormatter, FloatsReadBackAsTheSameNumberWithADecimalPoint) {
  const std::vector<std::pair<double, std::string>> cases{
      {1.0, "1.0"},
      {-0.5, "-0.5"},
      {-0.0, "-0.0"},
      {1e15, "1000000000000000.0"},
      {1e16, "1.0e+16"},
      {-1e16, "-1.0e+16"},
      {1.5e16, "1.5e+16"},
      {1e300, "1.0e+300"},
      {1e-7, "1.0e-07"},
      {std::numeric_limits<double>::quiet_NaN(), "NaN"},
      {std::numeric_limits<double>::infinity(), "inf"},
      {-std::numeric_limits<double>::infinity(), "-inf"},
  };
  for (const auto& [number, expected] : cases)
    EXPECT_EQ(to_debug(number), expected) << expected;
}

TEST(DebugQuote, EscapesLikeATextLiteral) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"plain", R"("plain")"},
      {"C:\\Users\\me", R"("C:\\Users\\me")"},
      {"say \"hi\"\n\t\r", R"("say \"hi\"\n\t\r")"},
      {"it's", R"("it's")"},
      {std::string("nul\0", 4), R"("nul\0")"},
      {"\x1b[0m", R"("\u{1b}[0m")"},
      {"caf\xC3\xA9", "\"caf\xC3\xA9\""},
      {"bad\xFF\xC3", R"("bad\xFF\xC3")"},
  };
  for (const auto& [input, expected] : cases)
    EXPECT_EQ(quote(input), expected) << input;
}

TEST(DebugQuote, EscapesWhatIsNotPrintableByItsUnicodeCategory) {
  const std::vector<std::pair<std::string, std::string>> cases{
      // controls, format characters (soft hyphen, Arabic number sign, byte-order mark, tag)
      {"\xC2\x85", R"("\u{85}")"},
      {"\xC2\xAD", R"("\u{ad}")"},
      {"a\xD8\x80"
       "b",
       R"("a\u{600}b")"},
      {"\xEF\xBB\xBF", R"("\u{feff}")"},
      {"\xF3\xA0\x80\x81", R"("\u{e0001}")"},
      // private use in the basic plane and in the supplementary planes
      {"\xEE\x80\x80", R"("\u{e000}")"},
      {"\xF3\xB0\x80\x80", R"("\u{f0000}")"},
      {"\xF4\x8F\xBF\xBD", R"("\u{10fffd}")"},
      // unassigned, up to the last code point
      {"\xCD\xB8", R"("\u{378}")"},
      {"\xF4\x8F\xBF\xBF", R"("\u{10ffff}")"},
      // line and paragraph separators, and space separators other than the blank
      {"\xE2\x80\xA8\xE2\x80\xA9", R"("\u{2028}\u{2029}")"},
      {"a\xC2\xA0"
       "b\xE3\x80\x80"
       "c",
       R"("a\u{a0}b\u{3000}c")"},
      // printable: the blank, letters, marks, symbols, ideographs, emoji
      {"a b", R"("a b")"},
      {"e\xCC\x81 \xE2\x82\xAC \xE4\xB8\x80 \xEF\xBF\xBD \xF0\x9F\x98\x80",
       "\"e\xCC\x81 \xE2\x82\xAC \xE4\xB8\x80 \xEF\xBF\xBD \xF0\x9F\x98\x80\""},
      // a surrogate cannot stand in UTF-8: its bytes are shown as they are
      {"\xED\xA0\x80", R"("\xED\xA0\x80")"},
  };
  for (const auto& [input, expected] : cases)
    EXPECT_EQ(quote(input), expected) << expected;
}

}  // namespace
}  // namespace platform::debug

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

}  // namespace
}  // namespace platform::debug

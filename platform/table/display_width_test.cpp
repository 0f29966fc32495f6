#include "platform/table/display_width.hpp"

#include <gtest/gtest.h>

namespace platform::table {
namespace {

TEST(TableDisplayWidth, AsciiRunsAndWhatFollowsThem) {
  const struct {
    std::string_view text;
    std::size_t width;
  } cases[] = {
      {"", 0},         {"cargo test", 10}, {"a\tb\x1b\x7f", 2},
      {"\x01\x1f", 0}, {"ab\u00e9cd", 5},  {"id \u65e5\u672c x", 9},
      {"e\u0301 ", 2}, {"ab\xff\xfe", 4},  {"\u00e9\ttab", 4},
  };
  for (const auto& c : cases)
    EXPECT_EQ(display_width(c.text), c.width) << c.text;
}

}  // namespace
}  // namespace platform::table

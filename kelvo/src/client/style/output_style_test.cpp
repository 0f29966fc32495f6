#include "kelvo/src/client/style/output_style.hpp"

#include <limits>

#include "platform/os/scoped_env_test_support.hpp"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

using platform::os::ScopedEnv;

constexpr OutputStyle kNever{false, false};
constexpr OutputStyle kNeverDark{false, true};
constexpr OutputStyle kAlways{true, false};
constexpr OutputStyle kDark{true, true};

TEST(OutputStyle, StyleText) {
  const struct {
    OutputStyle style;
    std::optional<std::string> no_color;
    Color color;
    std::optional<Attribute> attribute;
    std::string expected;
  } cases[] = {
      {kNever, std::nullopt, Color::Red, Attribute::Bold, "text"},
      {kNeverDark, std::nullopt, Color::Green, std::nullopt, "text"},
      {kAlways, std::nullopt, Color::Red, std::nullopt, "\x1b[38;5;9mtext\x1b[0m"},
      {kAlways, std::nullopt, Color::Green, std::nullopt, "\x1b[38;5;10mtext\x1b[0m"},
      {kAlways, std::nullopt, Color::Yellow, std::nullopt, "\x1b[38;5;11mtext\x1b[0m"},
      {kAlways, std::nullopt, Color::White, Attribute::Bold, "\x1b[1;38;5;15mtext\x1b[0m"},
      {kDark, std::nullopt, Color::Red, std::nullopt, "\x1b[38;5;1mtext\x1b[0m"},
      {kDark, std::nullopt, Color::Green, Attribute::Bold, "\x1b[1;38;5;2mtext\x1b[0m"},
      {kDark, std::nullopt, Color::Yellow, std::nullopt, "\x1b[38;5;3mtext\x1b[0m"},
      {kDark, std::nullopt, Color::White, std::nullopt, "\x1b[38;5;15mtext\x1b[0m"},
      // NO_COLOR drops the colour and keeps bold; an empty value does nothing.
      {kAlways, "1", Color::Red, std::nullopt, "text"},
      {kAlways, "1", Color::Red, Attribute::Bold, "\x1b[1mtext\x1b[0m"},
      {kAlways, "", Color::Red, std::nullopt, "\x1b[38;5;9mtext\x1b[0m"},
  };
  for (const auto& c : cases) {
    ScopedEnv no_color;
    no_color.set("NO_COLOR", c.no_color);
    EXPECT_EQ(style_text(c.style, "text", c.color, c.attribute), c.expected);
  }
}

TEST(OutputStyle, StatusNumbersAndCells) {
  ScopedEnv no_color;
  no_color.set("NO_COLOR", std::nullopt);
  const kelvo_lib::TaskStatus locked{kelvo_lib::TaskStatus::Locked{kelvo_lib::TaskStatus{}}};
  EXPECT_EQ(styled_status_text(kNever, locked, Color::White), "Locked");
  EXPECT_EQ(styled_status_text(kDark, kelvo_lib::TaskStatus{}, Color::Yellow),
            "\x1b[38;5;3mStashed\x1b[0m");

  EXPECT_EQ(styled_number_text(false, 0), "0");
  EXPECT_EQ(styled_number_text(false, std::numeric_limits<std::uint64_t>::max()),
            "18446744073709551615");
  EXPECT_EQ(styled_number_text(true, 42), "\x1b[1m42\x1b[0m");

  using platform::os::TextStyle;
  using platform::table::Cell;
  EXPECT_EQ(styled_cell(kNever, "a", Color::Red, Attribute::Bold), (Cell{"a", {}}));
  EXPECT_EQ(styled_cell(kAlways, "a"), (Cell{"a", {}}));
  EXPECT_EQ(styled_cell(kAlways, "a", Color::Yellow), (Cell{"a", TextStyle{11, false}}));
  EXPECT_EQ(styled_cell(kDark, "a", Color::Yellow, Attribute::Bold),
            (Cell{"a", TextStyle{3, true}}));
}

TEST(OutputStyle, PrintFailure) {
  ScopedEnv no_color;
  no_color.set("NO_COLOR", std::nullopt);
  const struct {
    OutputStyle style;
    std::string text;
    std::string written;
  } cases[] = {
      {kNever, "Task 3 is not running", "Task 3 is not running\n"},
      {kAlways, "Task 3 is not running", "\x1b[38;5;9mTask 3 is not running\x1b[0m\n"},
      {kDark, "x", "\x1b[38;5;1mx\x1b[0m\n"},
      {kNever, "", "\n"},
      {kAlways, "", "\x1b[38;5;9m\x1b[0m\n"},
  };
  for (const auto& c : cases) {
    testing::internal::CaptureStderr();
    print_failure(c.style, c.text);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.written);
  }
}

}  // namespace
}  // namespace kelvo

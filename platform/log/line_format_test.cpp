#include "platform/log/line_format.hpp"

#include <gtest/gtest.h>

namespace platform::log {
namespace {

TEST(LogLineFormat, Lines) {
  const std::source_location here = std::source_location::current();
  const std::string at = "platform/log/line_format_test.cpp:" + std::to_string(here.line());
  const Event warn{Level::Warn, "kelvo::client", "Different version", {}, here};
  const Event trace{
      Level::Trace, "kelvo::cmd", "Handling command", {{"id", "4"}, {"x", "\"a\""}}, here};
  const LineStyle plain{LineFormat::OneLine, false};
  const LineStyle coloured{LineFormat::OneLine, true};
  const LineStyle multi{LineFormat::MultiLine, true};
  const struct {
    const Event& event;
    LineStyle style;
    std::string line;
  } cases[] = {
      {warn, plain, "12:00:01  WARN kelvo::client: Different version\n"},
      {trace, plain, "12:00:01 TRACE kelvo::cmd: Handling command id=4 x=\"a\"\n"},
      {Event{Level::Info, "t", "m", {}, here}, plain, "12:00:01  INFO t: m\n"},
      {Event{Level::Debug, "t", "m", {}, here}, plain, "12:00:01 DEBUG t: m\n"},
      {Event{Level::Error, "t", "m", {}, here}, plain, "12:00:01 ERROR t: m\n"},
      {trace, coloured,
       "\x1b[2m12:00:01\x1b[0m \x1b[35mTRACE\x1b[0m \x1b[2mkelvo::cmd:\x1b[0m Handling command "
       "\x1b[3mid\x1b[0m=4 \x1b[3mx\x1b[0m=\"a\"\n"},
      {warn, multi,
       "  \x1b[2m12:00:01\x1b[0m \x1b[33m WARN\x1b[0m \x1b[1mkelvo::client\x1b[0m: Different "
       "version\n    \x1b[2mat\x1b[0m " +
           at + " \x1b[2mon\x1b[0m main\n\n"},
      {trace, LineStyle{LineFormat::MultiLine, false},
       "  12:00:01 TRACE kelvo::cmd: Handling command, id: 4, x: \"a\"\n    at " + at +
           " on main\n\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(format_line(c.event, c.style, "12:00:01", "main"), c.line);
  }
}

}  // namespace
}  // namespace platform::log

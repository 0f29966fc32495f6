#include "kelvo/src/tracing.hpp"

#include <regex>

#include "platform/log/event.hpp"
#include "platform/os/platform_test_support.hpp"
#include "platform/os/scoped_env_test_support.hpp"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

using platform::os::ScopedEnv;
using Env = std::optional<std::string>;
const std::string kNotUnicode(platform::os::testing::kNotUnicode);

class TracingInstallLogging : public testing::Test {
 protected:
  void SetUp() override { previous_ = platform::log::set_sink(nullptr); }
  void TearDown() override { platform::log::set_sink(std::move(previous_)); }

  // What one event of each level, and one of another target, write after the set-up; the
  // time of day reads "T".
  static std::string emitted_lines() {
    testing::internal::CaptureStderr();
    KELVO_ERROR("kelvo::client::commands", "e");
    KELVO_WARN("kelvo::client::commands", "w");
    KELVO_INFO("kelvo::client::commands", "i");
    KELVO_DEBUG("kelvo::client::commands", "d");
    KELVO_TRACE("kelvo::client::commands", "t");
    KELVO_INFO("kelvo_lib::network", "n");
    return std::regex_replace(testing::internal::GetCapturedStderr(),
                              std::regex("[0-9]{2}:[0-9]{2}:[0-9]{2}"), "T");
  }

 private:
  std::shared_ptr<platform::log::Sink> previous_;
};

TEST_F(TracingInstallLogging, VerbosityFilterAndColour) {
  const std::string kTarget = " kelvo::client::commands: ";
  const std::string kError = "T ERROR" + kTarget + "e\n";
  const std::string kWarn = "T  WARN" + kTarget + "w\n";
  const std::string kInfo = "T  INFO" + kTarget + "i\n";
  const std::string kDebug = "T DEBUG" + kTarget + "d\n";
  const std::string kTrace = "T TRACE" + kTarget + "t\n";
  const std::string kOther = "T  INFO kelvo_lib::network: n\n";
  const struct {
    std::uint8_t verbose;
    Env filter;
    std::string expected;
  } cases[] = {
      {0, std::nullopt, kError + kWarn},
      {1, std::nullopt, kError + kWarn + kInfo + kOther},
      {2, std::nullopt, kError + kWarn + kInfo + kDebug + kOther},
      {3, std::nullopt, kError + kWarn + kInfo + kDebug + kTrace + kOther},
      {0, "", kError + kWarn},
      {0, ",", kError + kWarn},
      // A filter with directives replaces the verbosity level, in both directions.
      {0, "debug", kError + kWarn + kInfo + kDebug + kOther},
      {3, "error", kError},
      {0, "kelvo::client::commands=trace", kError + kWarn + kInfo + kDebug + kTrace},
      {1, "kelvo_lib=info,kelvo::client=warn", kError + kWarn + kOther},
      // Not UTF-8: as if unset.
      {1, kNotUnicode, kError + kWarn + kInfo + kOther},
  };
  for (const auto& c : cases) {
    ScopedEnv env;
    env.set(kLogFilterVariable, c.filter).set("NO_COLOR", "1");
    ASSERT_TRUE(install_logging(c.verbose));
    EXPECT_EQ(emitted_lines(), c.expected) << int{c.verbose} << " " << c.filter.value_or("-");
  }
}

TEST_F(TracingInstallLogging, ColourAndFormat) {
  const struct {
    std::uint8_t verbose;
    Env no_color;
    bool coloured;
    bool multi_line;
  } cases[] = {
      {0, std::nullopt, true, false}, {0, "", true, false}, {0, "1", false, false},
      {0, kNotUnicode, true, false},  {4, "1", true, true}, {255, std::nullopt, true, true},
  };
  for (const auto& c : cases) {
    ScopedEnv env;
    env.set(kLogFilterVariable, std::nullopt).set("NO_COLOR", c.no_color);
    ASSERT_TRUE(install_logging(c.verbose));
    const std::string lines = emitted_lines();
    EXPECT_EQ(lines.find('\x1b') != std::string::npos, c.coloured) << int{c.verbose};
    EXPECT_EQ(lines.find("\n    ") != std::string::npos, c.multi_line) << int{c.verbose};
    EXPECT_EQ(lines.find("TRACE") != std::string::npos, c.verbose >= 3) << int{c.verbose};
  }
}

TEST_F(TracingInstallLogging, InvalidFilterInstallsNothing) {
  ScopedEnv filter;
  filter.set(kLogFilterVariable, "kelvo=debgu");
  const auto installed = install_logging(0);
  ASSERT_FALSE(installed);
  EXPECT_EQ(std::regex_replace(installed.error().layout(platform::log::ReportLayout::Plain),
                               std::regex(":[0-9]+:[0-9]+$"), ":L:C"),
            "KELVO_LOG env variable is invalid\n\nCaused by:\n    invalid filter directive "
            "'kelvo=debgu': unknown level 'debgu'\n\nLocation:\n    kelvo/src/tracing.cpp:L:C");
  EXPECT_FALSE(platform::log::enabled(platform::log::Level::Error, "kelvo"));
}

}  // namespace
}  // namespace kelvo

#include "platform/log/filter.hpp"

#include <gtest/gtest.h>

namespace platform::log {
namespace {

TEST(LogFilter, DecidesByTheLongestMatchingPrefix) {
  const struct {
    std::string directives;
    Level level;
    std::string target;
    bool shown;
  } cases[] = {
      {"debug", Level::Debug, "kelvo::client", true},
      {"debug", Level::Trace, "kelvo::client", false},
      {"DEBUG", Level::Error, "anything", true},
      {"kelvo::client::commands=trace", Level::Trace, "kelvo::client::commands", true},
      {"kelvo::client::commands=trace", Level::Trace, "kelvo::client::commands::wait", true},
      // Only the directives decide: an uncovered target is not shown, not even its errors.
      {"kelvo::client::commands=trace", Level::Error, "kelvo::tracing", false},
      {"warn,kelvo::client=trace", Level::Trace, "kelvo::client::cli", true},
      {"warn,kelvo::client=trace", Level::Info, "kelvo_lib::network", false},
      {"kelvo=trace,kelvo::client=error", Level::Warn, "kelvo::client", false},
      {"kelvo=trace,kelvo::client=error", Level::Warn, "kelvo::tracing", true},
      // Among equal prefixes the later directive wins.
      {"info,trace", Level::Trace, "x", true},
      {" kelvo = debug , ,", Level::Debug, "kelvo", true},
  };
  for (const auto& c : cases) {
    const auto filter = Filter::parse(c.directives);
    ASSERT_TRUE(filter) << c.directives << ": " << filter.error();
    EXPECT_EQ(filter->enabled(c.level, c.target), c.shown) << c.directives << " " << c.target;
  }
}

TEST(LogFilter, ItemsWithoutDirectives) {
  for (const std::string text : {"", ",", " , ,, "}) {
    const auto filter = Filter::parse(text);
    ASSERT_TRUE(filter);
    EXPECT_FALSE(filter->has_directives()) << "'" << text << "'";
  }
}

TEST(LogFilter, RejectsWhatItCannotParse) {
  const struct {
    std::string directives;
    std::string error;
  } cases[] = {
      {"debgu", "invalid filter directive 'debgu': unknown level 'debgu'"},
      {"info,kelvo=loud", "invalid filter directive 'kelvo=loud': unknown level 'loud'"},
      {"kelvo=", "invalid filter directive 'kelvo=': unknown level ''"},
      {"=debug", "invalid filter directive '=debug': the target is empty"},
      {"kelvo=debug=trace",
       "invalid filter directive 'kelvo=debug=trace': unknown level "
       "'debug=trace'"},
  };
  for (const auto& c : cases) {
    const auto filter = Filter::parse(c.directives);
    ASSERT_FALSE(filter) << c.directives;
    EXPECT_EQ(filter.error(), c.error);
  }
}

}  // namespace
}  // namespace platform::log

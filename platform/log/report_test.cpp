#include "platform/log/report.hpp"

#include <regex>
#include <stdexcept>

#include "platform/log/report_hooks.hpp"
#include "platform/os/scoped_env_test_support.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace platform::log {
namespace {

// What a dying process wrote matches the ECMAScript expression: gtest's own expressions are too
// simple on some platforms for brackets and groups.
MATCHER_P(Searches, pattern, "") {
  return std::regex_search(arg, std::regex(pattern));
}

struct ErrorWithMessage {
  std::string text;
  std::string message() const { return text; }
};

// Reports raised here carry this position; tests compare everything else exactly.
std::string without_position(std::string text) {
  return std::regex_replace(text, std::regex("platform/log/report_test\\.cpp:[0-9]+:[0-9]+"),
                            "POS");
}

Report chain_of(const std::vector<std::string>& messages) {
  Report report(messages.back());
  for (auto it = messages.rbegin() + 1; it != messages.rend(); ++it) {
    report = std::move(report).wrap(*it);
  }
  return report;
}

TEST(LogReport, Layouts) {
  const std::string kNote = "Set KELVO_BACKTRACE=1 to show a backtrace.";
  const struct {
    std::vector<std::string> chain;
    std::string plain;
    std::string numbered;
  } cases[] = {
      {{"root"}, "root\n\nLocation:\n    POS", "\n   0: root\n\nLocation:\n   POS\n\n" + kNote},
      {{"Failed to read configuration.", "No such file"},
       "Failed to read configuration.\n\nCaused by:\n    No such file\n\nLocation:\n    POS",
       "\n   0: Failed to read configuration.\n   1: No such file\n\nLocation:\n   POS\n\n" +
           kNote},
      {{"Failed to initialize client.", "Failed to connect.", "Connection refused"},
       "Failed to initialize client.\n\nCaused by:\n   0: Failed to connect.\n"
       "   1: Connection refused\n\nLocation:\n    POS",
       "\n   0: Failed to initialize client.\n   1: Failed to connect.\n   2: Connection refused"
       "\n\nLocation:\n   POS\n\n" +
           kNote},
      // Continuation lines of a message line up under its first line.
      {{"outer", "I/O error while reading:\nPermission denied"},
       "outer\n\nCaused by:\n    I/O error while reading:\n    Permission denied\n\nLocation:\n"
       "    POS",
       "\n   0: outer\n   1: I/O error while reading:\n      Permission denied\n\nLocation:\n"
       "   POS\n\n" +
           kNote},
  };
  // The note names the variable given at installation; a fresh process keeps it from others.
  EXPECT_EXIT(
      {
        ASSERT_TRUE(install_report_hooks("KELVO_BACKTRACE"));
        for (const auto& c : cases) {
          const Report report = chain_of(c.chain);
          if (without_position(report.layout(ReportLayout::Plain)) != c.plain ||
              without_position(report.layout(ReportLayout::Numbered)) != c.numbered) {
            std::fprintf(stderr, "mismatch:\n%s\n%s\n", report.layout(ReportLayout::Plain).c_str(),
                         report.layout(ReportLayout::Numbered).c_str());
            std::exit(1);
          }
        }
        std::exit(0);
      },
      testing::ExitedWithCode(0), "");
}

TEST(LogReport, LocationIsTheRootsRelativeToTheRepository) {
  const int line = __LINE__ + 1;
  const Report root("root");
  const Report wrapped = Report(root).wrap("context");
  EXPECT_EQ(position_text(wrapped.location()),
            "platform/log/report_test.cpp:" + std::to_string(line) + ":" +
                std::to_string(root.location().column()));
  EXPECT_EQ(wrapped.chain(), (std::vector<std::string>{"context", "root"}));
}

TEST(LogReport, WithContext) {
  using Result = Expected<int, ErrorWithMessage>;
  const int line = __LINE__ + 1;
  const auto converted = with_context(Result(Unexpected{ErrorWithMessage{"root"}}), "context");
  ASSERT_FALSE(converted);
  EXPECT_EQ(converted.error().chain(), (std::vector<std::string>{"context", "root"}));
  EXPECT_EQ(converted.error().location().line(), static_cast<unsigned>(line));

  const auto rewrapped = with_context(Expected<void, Report>(Unexpected{converted.error()}), "top");
  ASSERT_FALSE(rewrapped);
  EXPECT_EQ(rewrapped.error().chain(), (std::vector<std::string>{"top", "context", "root"}));
  EXPECT_EQ(rewrapped.error().location().line(), static_cast<unsigned>(line));

  const auto passed = with_context(Result(7), "context");
  ASSERT_TRUE(passed);
  EXPECT_EQ(*passed, 7);
}

TEST(LogReportHooks, ReportsKeepTheLayoutInForceWhenMade) {
  EXPECT_EXIT(
      {
        const Report before("before");
        ASSERT_TRUE(install_report_hooks("KELVO_BACKTRACE"));
        const Report after("after");
        std::fprintf(stderr, "[%s][%s][%d]", before.layout().c_str(), after.layout().c_str(),
                     install_report_hooks("KELVO_BACKTRACE").has_value());
        std::exit(0);
      },
      testing::ExitedWithCode(0),
      Searches(
          "^\\[before\n\nLocation:\n    [^\n]*\\]\\[\n   0: after\n\nLocation:[^\\]]*\\]\\[0\\]$"));
}

TEST(LogReportHooks, BacktraceWhenTheVariableAsksForIt) {
  os::ScopedEnv backtrace;
  backtrace.set("KELVO_BACKTRACE", "1");
  EXPECT_EXIT(
      {
        ASSERT_TRUE(install_report_hooks("KELVO_BACKTRACE"));
        std::fprintf(stderr, "%s", Report("root").layout().c_str());
        std::exit(0);
      },
      testing::ExitedWithCode(0), Searches("\n\nBacktrace:\n   0: [^\n]+\n   1: "));
}

TEST(LogReportHooks, InternalFailures) {
  os::ScopedEnv backtrace;
  backtrace.set("KELVO_BACKTRACE", std::nullopt);
  EXPECT_EXIT(
      {
        ASSERT_TRUE(install_report_hooks("KELVO_BACKTRACE"));
        panic("invariant broken");
      },
      testing::ExitedWithCode(101),
      Searches("^The application panicked \\(crashed\\)\\.\nMessage:  invariant broken\n"
               "Location: platform/log/report_test\\.cpp:[0-9]+:[0-9]+\n\n"
               "Set KELVO_BACKTRACE=1 to show a backtrace\\.\n$"));
  EXPECT_EXIT(
      {
        ASSERT_TRUE(install_report_hooks("KELVO_BACKTRACE"));
        try {
          throw std::runtime_error("escaped");
        } catch (...) {
          // What the run time does with an exception that nothing catches.
          std::terminate();
        }
      },
      testing::ExitedWithCode(101),
      Searches("^The application panicked \\(crashed\\)\\.\nMessage:  uncaught exception: escaped\n"
               "Location: <unknown>\n"));
  EXPECT_EXIT(panic("Failed building the Runtime: Too many open files"),
              testing::ExitedWithCode(101),
              Searches("^internal failure at platform/log/report_test\\.cpp:[0-9]+:[0-9]+:\n"
                       "Failed building the Runtime: Too many open files\n$"));
}

}  // namespace
}  // namespace platform::log

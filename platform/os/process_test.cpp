#include "platform/os/process.hpp"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdlib.h>
#include <unistd.h>

#include "platform/debug/formatter.hpp"

#include <gtest/gtest.h>

namespace platform::os {
namespace {

// A private directory for what the started programs write, removed afterwards.
class ProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "kelvo-process-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    out_ = (dir_ / "out").string();
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Runs a shell script whose file "$OUT" the test reads afterwards.
  ExitStatus run_script(const std::string& script, std::vector<std::string> args = {},
                        std::map<std::string, std::string> env = {}) {
    Command command{"sh", {"-c", script, "sh"}, std::move(env)};
    command.args.insert(command.args.end(), args.begin(), args.end());
    command.env["OUT"] = out_;
    auto status = run_and_wait(command);
    EXPECT_TRUE(status) << status.error().message();
    return status ? *status : ExitStatus{};
  }

  std::string output() const {
    std::ifstream in(out_);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::filesystem::path dir_;
  std::string out_;
};

TEST_F(ProcessTest, ReportsTheExitCodeOrTheEndingSignal) {
  struct Case {
    std::string script;
    std::optional<int> code;
    std::optional<int> signal;
  };
  const Case cases[] = {
      {"exit 0", 0, std::nullopt},
      {"exit 1", 1, std::nullopt},
      {"exit 255", 255, std::nullopt},
      {"kill -TERM $$", std::nullopt, SIGTERM},
  };
  for (const auto& c : cases) {
    const ExitStatus status = run_script(c.script);
    EXPECT_EQ(status.code, c.code) << c.script;
    EXPECT_EQ(status.signal, c.signal) << c.script;
    EXPECT_EQ(status.success(), c.code == 0) << c.script;
  }
}

TEST_F(ProcessTest, PassesArgumentsInOrderAndVerbatim) {
  run_script(R"(for a in "$@"; do printf '[%s]' "$a"; done > "$OUT")",
             {"plain", "with space", "", "it's \"quoted\"", "$HOME", "{{ x }}"});
  EXPECT_EQ(output(), "[plain][with space][][it's \"quoted\"][$HOME][{{ x }}]");
}

TEST_F(ProcessTest, AppliesEnvironmentOverridesOnTopOfTheInheritedEnvironment) {
  ASSERT_EQ(setenv("KELVO_PROCESS_INHERITED", "kept", 1), 0);
  ASSERT_EQ(setenv("KELVO_PROCESS_REPLACED", "old", 1), 0);
  run_script(R"(printf '%s|%s|%s|%s' "$KELVO_PROCESS_INHERITED" "$KELVO_PROCESS_REPLACED" )"
             R"("$KELVO_PROCESS_ADDED" "${kelvo_process_replaced-unset}" > "$OUT")",
             {}, {{"KELVO_PROCESS_REPLACED", "new"}, {"KELVO_PROCESS_ADDED", "a=b c"}});
  EXPECT_EQ(output(), "kept|new|a=b c|unset");
  EXPECT_STREQ(getenv("KELVO_PROCESS_REPLACED"), "old");
  unsetenv("KELVO_PROCESS_INHERITED");
  unsetenv("KELVO_PROCESS_REPLACED");
}

TEST_F(ProcessTest, StartsTheProgramWithDefaultSigpipeAlthoughWeIgnoreIt) {
  const auto previous = std::signal(SIGPIPE, SIG_IGN);
  const ExitStatus status = run_script("kill -PIPE $$; exit 7");
  std::signal(SIGPIPE, previous);
  EXPECT_EQ(status.signal, SIGPIPE);
}

TEST(Process, RefusesWhatCannotBeStarted) {
  struct Case {
    std::string name;
    Command command;
    IoErrorKind kind;
  };
  const Case cases[] = {
      {"unknown program", {"kelvo-no-such-program-here", {}, {}}, IoErrorKind::NotFound},
      {"empty program", {"", {}, {}}, IoErrorKind::NotFound},
      {"missing path", {"/nonexistent/dir/prog", {}, {}}, IoErrorKind::NotFound},
      {"a directory", {"/", {}, {}}, IoErrorKind::PermissionDenied},
      {"NUL in an argument", {"true", {std::string("a\0b", 3)}, {}}, IoErrorKind::InvalidInput},
      {"'=' in a variable name", {"true", {}, {{"A=B", "c"}}}, IoErrorKind::InvalidInput},
  };
  for (const auto& c : cases) {
    auto status = run_and_wait(c.command);
    ASSERT_FALSE(status) << c.name;
    EXPECT_EQ(status.error().kind(), c.kind) << c.name << ": " << status.error().message();
  }
}

TEST(Process, DebugTextQuotesProgramAndEachArgument) {
  const Command command{"sh", {"-c", "vi \"a b\"\n"}, {{"SECRET", "not shown"}}};
  EXPECT_EQ(debug::to_debug(command), R"("sh" "-c" "vi \"a b\"\n")");
}

}  // namespace
}  // namespace platform::os

#include "platform/os/process.hpp"

#include <csignal>

#include "platform/os/platform_test_support.hpp"
#include "platform/os/scoped_env_test_support.hpp"
#include "platform/os/temp_dir.hpp"

#include <gtest/gtest.h>

namespace platform::os {
namespace {

// A private directory for what the started programs write.
class OsProcessRun : public ::testing::Test {
 protected:
  void SetUp() override {
    auto dir = TempDir::create();
    ASSERT_TRUE(dir) << dir.error().message();
    dir_.emplace(std::move(*dir));
    out_ = (dir_->path() / "out").string();
  }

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

  std::string output() const { return testing::file_text(out_); }

  std::optional<TempDir> dir_;
  std::string out_;
};

TEST_F(OsProcessRun, ReportsTheExitCodeOrTheEndingSignal) {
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

TEST_F(OsProcessRun, PassesArgumentsInOrderAndVerbatim) {
  run_script(R"(for a in "$@"; do printf '[%s]' "$a"; done > "$OUT")",
             {"plain", "with space", "", "it's \"quoted\"", "$HOME", "{{ x }}"});
  EXPECT_EQ(output(), "[plain][with space][][it's \"quoted\"][$HOME][{{ x }}]");
}

TEST_F(OsProcessRun, AppliesEnvironmentOverridesOnTopOfTheInheritedEnvironment) {
  ScopedEnv env;
  env.set("KELVO_PROCESS_INHERITED", "kept").set("KELVO_PROCESS_REPLACED", "old");
  run_script(R"(printf '%s|%s|%s|%s' "$KELVO_PROCESS_INHERITED" "$KELVO_PROCESS_REPLACED" )"
             R"("$KELVO_PROCESS_ADDED" "${kelvo_process_replaced-unset}" > "$OUT")",
             {}, {{"KELVO_PROCESS_REPLACED", "new"}, {"KELVO_PROCESS_ADDED", "a=b c"}});
  EXPECT_EQ(output(), "kept|new|a=b c|unset");
  EXPECT_STREQ(std::getenv("KELVO_PROCESS_REPLACED"), "old");
}

TEST_F(OsProcessRun, StartsTheProgramWithDefaultSigpipeAlthoughWeIgnoreIt) {
  const auto previous = std::signal(SIGPIPE, SIG_IGN);
  const ExitStatus status = run_script("kill -PIPE $$; exit 7");
  std::signal(SIGPIPE, previous);
  EXPECT_EQ(status.signal, SIGPIPE);
}

TEST(OsProcess, ADirectoryIsNoProgram) {
  const auto status = run_and_wait({"/", {}, {}});
  ASSERT_FALSE(status);
  EXPECT_EQ(status.error().kind(), IoErrorKind::PermissionDenied) << status.error().message();
}

}  // namespace
}  // namespace platform::os

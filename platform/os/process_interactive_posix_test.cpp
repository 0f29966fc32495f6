#include <chrono>
#include <csignal>
#include <filesystem>
#include <map>
#include <pthread.h>
#include <thread>

#include "platform/os/end_requests.hpp"
#include "platform/os/file.hpp"
#include "platform/os/platform_test_support.hpp"
#include "platform/os/process.hpp"
#include "platform/os/signal_actions_posix.hpp"
#include "platform/os/temp_dir.hpp"

#include <gtest/gtest.h>

namespace platform::os {
namespace {

// run_interactive() on scripts that signal their parent, this test process, while it waits.
class OsInteractiveRun : public ::testing::Test {
 protected:
  void SetUp() override {
    auto dir = TempDir::create();
    ASSERT_TRUE(dir) << dir.error().message();
    dir_.emplace(std::move(*dir));
    out_ = dir_->path() / "out";
  }

  // The process id that the script wrote to "$OUT".
  pid_t written_pid() const {
    auto file = File::open_read_only(out_);
    auto text = file ? file->read_to_end() : Expected<std::string, IoError>("");
    return text ? static_cast<pid_t>(std::atoi(text->c_str())) : 0;
  }

  // Whether the process is gone (or only waits to be reaped) within half a minute.
  static bool ends_soon(pid_t pid) {
    for (int attempt = 0; attempt < 600; ++attempt) {
      auto stat = File::open_read_only("/proc/" + std::to_string(pid) + "/stat");
      if (!stat)
        return true;
      const auto text = stat->read_to_end();
      if (text && text->find(") Z") != std::string::npos)
        return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

  std::optional<TempDir> dir_;
  std::filesystem::path out_;
};

// For a test with a guard of its own: the caller handles the requests to end by doing nothing,
// so that one that the guard lets through does not end the test program.
class HarmlessRequests {
 public:
  HarmlessRequests() {
    struct sigaction nothing {};
    nothing.sa_handler = [](int) {};
    for (const int signal : {SIGTERM, SIGHUP})
      actions_.replace(signal, nothing);
  }

 private:
  ReplacedSignalActions actions_;
};

TEST_F(OsInteractiveRun, ARequestToEndTheCallerEndsEveryProcessOfTheProgram) {
  struct Case {
    std::string script;
    std::string signal_name;
  };
  // The background sleep stands for an editor behind the shell that starts it.
  const Case cases[] = {
      {R"(sleep 30 & echo $! > "$OUT"; kill -TERM $PPID; wait)", "SIGTERM"},
      {R"(sleep 30 & echo $! > "$OUT"; kill -HUP $PPID; wait)", "SIGHUP"},
  };
  for (const auto& c : cases) {
    const auto end = run_interactive({"sh", {"-c", c.script}, {{"OUT", out_.string()}}});
    ASSERT_TRUE(end) << end.error().message();
    const auto* interrupted = std::get_if<Interrupted>(&*end);
    ASSERT_NE(interrupted, nullptr) << c.script;
    EXPECT_EQ(interrupted->signal_name, c.signal_name);
    EXPECT_TRUE(ends_soon(written_pid())) << c.script;
  }
}

TEST_F(OsInteractiveRun, WithinTheCallersGuardTheRequestIsTheGuardsToo) {
  const HarmlessRequests harmless;
  {
    EndRequests guard;
    const auto end =
        run_interactive({"sh",
                         {"-c", R"(sleep 30 & echo $! > "$OUT"; kill -TERM $PPID; wait)"},
                         {{"OUT", out_.string()}}});
    ASSERT_TRUE(end) << end.error().message();
    ASSERT_TRUE(std::holds_alternative<Interrupted>(*end));
    EXPECT_EQ(std::get<Interrupted>(*end).signal_name, "SIGTERM");
    // The program got it although the guard holds the requests back from this process.
    EXPECT_TRUE(ends_soon(written_pid()));
    EXPECT_EQ(guard.take(), "SIGTERM");
  }
}

TEST_F(OsInteractiveRun, TheProgramStartsWithTheSignalsThatTheGuardsHoldLetIn) {
  // The program's blocked and ignored signals, from its own status. A shell would not do: it
  // unblocks every signal as it starts.
  const auto masks_seen = [&] {
    const auto end = run_interactive({"cp", {"/proc/self/status", out_.string()}, {}});
    EXPECT_TRUE(end && std::holds_alternative<ExitStatus>(*end));
    const std::string status = testing::file_text(out_);
    std::map<std::string, unsigned long long> masks;
    for (const std::string name : {"SigBlk:", "SigIgn:"}) {
      const std::size_t at = status.find(name);
      if (at != std::string::npos)
        masks[name] = std::stoull(status.substr(at + name.size()), nullptr, 16);
    }
    return masks;
  };
  const auto without_guard = masks_seen();
  ASSERT_EQ(without_guard.size(), 2u);
  {
    const HarmlessRequests harmless;
    EndRequests guard;
    EXPECT_EQ(masks_seen(), without_guard);
  }
  sigset_t caller_mask;
  pthread_sigmask(SIG_BLOCK, nullptr, &caller_mask);
  for (const int signal : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) {
    if (is_ignored(signal) || sigismember(&caller_mask, signal) == 1)
      continue;
    for (const auto& [name, mask] : without_guard)
      EXPECT_EQ(mask & (1ULL << (signal - 1)), 0u) << name << " " << signal;
  }
}

TEST_F(OsInteractiveRun, ARequestThatTheCallersGuardCaughtBeforeLeavesTheProgramUnstarted) {
  const HarmlessRequests harmless;
  {
    EndRequests guard;
    ::kill(::getpid(), SIGHUP);
    const auto end =
        run_interactive({"sh", {"-c", R"(echo started > "$OUT")"}, {{"OUT", out_.string()}}});
    ASSERT_TRUE(end) << end.error().message();
    ASSERT_TRUE(std::holds_alternative<Interrupted>(*end));
    EXPECT_EQ(std::get<Interrupted>(*end).signal_name, "SIGHUP");
    EXPECT_FALSE(std::filesystem::exists(out_));
  }
}

TEST_F(OsInteractiveRun, KeyboardInterruptsAreLeftToTheProgram) {
  struct Case {
    std::string script;
    std::optional<int> code;
    std::optional<int> signal;
  };
  const Case cases[] = {
      {"kill -INT $PPID; kill -QUIT $PPID; exit 4", 4, std::nullopt},
      {"kill -INT $$; exit 0", std::nullopt, SIGINT},
      {"kill -QUIT $$; exit 0", std::nullopt, SIGQUIT},
  };
  for (const auto& c : cases) {
    const auto end = run_interactive({"sh", {"-c", c.script}, {}});
    ASSERT_TRUE(end) << end.error().message();
    const auto* status = std::get_if<ExitStatus>(&*end);
    ASSERT_NE(status, nullptr) << c.script;
    EXPECT_EQ(status->code, c.code) << c.script;
    EXPECT_EQ(status->signal, c.signal) << c.script;
  }
}

TEST_F(OsInteractiveRun, AnInteractiveRunPutsTheCallersSignalHandlingBack) {
  struct sigaction recognisable {};
  recognisable.sa_handler = [](int) {};
  const int handled[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP};
  std::map<int, struct sigaction> before;
  for (const int signal : handled)
    ASSERT_EQ(::sigaction(signal, &recognisable, &before[signal]), 0);
  sigset_t blocked;
  sigemptyset(&blocked);
  sigaddset(&blocked, SIGUSR1);
  sigset_t mask_before;
  pthread_sigmask(SIG_BLOCK, &blocked, &mask_before);

  const auto end = run_interactive({"sh", {"-c", "exit 0"}, {}});
  ASSERT_TRUE(end) << end.error().message();

  for (const int signal : handled) {
    struct sigaction now {};
    ::sigaction(signal, nullptr, &now);
    EXPECT_EQ(now.sa_handler, recognisable.sa_handler) << signal;
    ::sigaction(signal, &before[signal], nullptr);
  }
  sigset_t mask_after;
  pthread_sigmask(SIG_SETMASK, &mask_before, &mask_after);
  EXPECT_EQ(sigismember(&mask_after, SIGUSR1), 1);
  EXPECT_EQ(sigismember(&mask_after, SIGTERM), 0);
}

TEST_F(OsInteractiveRun, ARequestToEndThatTheCallerIgnoresStaysIgnored) {
  const auto previous = std::signal(SIGHUP, SIG_IGN);
  const auto end = run_interactive({"sh", {"-c", "kill -HUP $PPID; kill -HUP $$; exit 5"}, {}});
  std::signal(SIGHUP, previous);
  ASSERT_TRUE(end) << end.error().message();
  ASSERT_TRUE(std::holds_alternative<ExitStatus>(*end));
  EXPECT_EQ(std::get<ExitStatus>(*end).code, 5);
}

}  // namespace
}  // namespace platform::os

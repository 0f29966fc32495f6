#include <windows.h>
#include <atomic>
#include <chrono>
#include <thread>

#include "platform/os/child_process_windows_test_support.hpp"
#include "platform/os/end_requests.hpp"
#include "platform/os/end_requests_test_support.hpp"
#include "platform/os/end_requests_windows.hpp"
#include "platform/os/file.hpp"
#include "platform/os/path_text.hpp"
#include "platform/os/platform_test_support.hpp"
#include "platform/os/process.hpp"
#include "platform/os/temp_dir.hpp"

#include <gtest/gtest.h>

namespace platform::os {
namespace {

using namespace std::chrono_literals;

constexpr const char* kMarkVariable = "KELVO_TEST_MARK";
constexpr const char* kStartedVariable = "KELVO_TEST_STARTED";
constexpr std::string_view kWaitedOut = "waited out";

std::filesystem::path path_in_variable(const char* name) {
  return path_from_text(environment_variable(name).value_or(""));
}

// The program, the test program again: it makes the file in KELVO_TEST_STARTED and holds it
// open while it waits half a minute, unless a keyboard interrupt or a termination ends it; a
// wait that is over leaves a word in the file.
int mark_the_start_and_wait() {
  auto started = File::create(path_in_variable(kStartedVariable));
  if (!started)
    return 5;
  std::this_thread::sleep_for(30s);
  return started->write_all(kWaitedOut) ? 0 : 5;
}
const testing::ChildPart waiting_program("wait", mark_the_start_and_wait);

// A program that starts the waiting one behind it, as a shell starts an editor.
int start_the_waiting_program() {
  const auto status = run_and_wait(testing::child_command("wait"));
  return status && status->code ? *status->code : 6;
}
const testing::ChildPart starting_program("start", start_the_waiting_program);

// The child's part, in a console of its own: a keyboard interrupt while the program runs goes
// to the whole console and ends the program; the child lives on and marks that. Then, with the
// child's own handling back, interrupts end the child.
int interrupt_the_program_then_the_caller() {
  std::atomic<bool> returned = false;
  std::thread interrupter([&] {
    const std::filesystem::path started = path_in_variable(kStartedVariable);
    std::error_code ignored;
    while (!returned && !std::filesystem::exists(started, ignored))
      std::this_thread::sleep_for(50ms);
    if (!returned)
      GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0);
  });
  const auto end = run_interactive(testing::child_command("wait"));
  returned = true;
  interrupter.join();
  if (!end || !std::holds_alternative<ExitStatus>(*end))
    return 2;
  auto mark = File::create(path_in_variable(kMarkVariable));
  if (!mark || !mark->write_all("lived on"))
    return 3;
  for (int attempt = 0; attempt < 300; ++attempt) {
    GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0);
    std::this_thread::sleep_for(100ms);
  }
  return 4;
}
const testing::ChildPart interrupting_child("interrupt", interrupt_the_program_then_the_caller);

TEST(OsInteractiveRun, TheProgramsExitCodeOrStartFailure) {
  const auto end = run_interactive({"cmd", {"/c", "exit 3"}, {}});
  ASSERT_TRUE(end) << end.error().message();
  ASSERT_TRUE(std::holds_alternative<ExitStatus>(*end));
  EXPECT_EQ(std::get<ExitStatus>(*end).code, 3);

  const auto missing = run_interactive({"kelvo-no-such-program-here", {}, {}});
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().kind(), IoErrorKind::NotFound);
}

TEST(OsInteractiveRun, KeyboardInterruptsAreLeftToTheProgramWhileItRuns) {
  auto dir = TempDir::create();
  ASSERT_TRUE(dir);
  const std::filesystem::path mark = dir->path() / "mark";
  const std::filesystem::path started_file = dir->path() / "started";

  const auto ended = testing::run_child_in_new_console(
      "interrupt",
      {{kMarkVariable, path_to_text(mark)}, {kStartedVariable, path_to_text(started_file)}});
  ASSERT_TRUE(std::holds_alternative<DWORD>(ended)) << std::get<std::string>(ended);
  const DWORD code = std::get<DWORD>(ended);
  // The interrupt ended the program before its half minute was over.
  EXPECT_EQ(testing::file_text(started_file), "");

  auto marked = File::open_read_only(mark);
  ASSERT_TRUE(marked) << "the child did not live on: exit code " << code;
  auto text = marked->read_to_end();
  ASSERT_TRUE(text) << text.error().message();
  EXPECT_EQ(*text, "lived on");
  // The console's default handling ended the child at an interrupt after the program's end, with
  // the code that Windows gives (Wine's ends it with 0), before its interrupts were over.
  EXPECT_TRUE(code == static_cast<DWORD>(CONTROL_C_EXIT) || code == 0) << code;
}

// Whether the file can be opened unshared within half a minute: a terminated process lets go of
// its files as it goes.
bool nobody_holds_soon(const std::filesystem::path& file) {
  for (int attempt = 0; attempt < 600; ++attempt) {
    const HANDLE alone = CreateFileW(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL, nullptr);
    if (alone != INVALID_HANDLE_VALUE) {
      CloseHandle(alone);
      return true;
    }
    std::this_thread::sleep_for(50ms);
  }
  return false;
}

// The child that plays `part`, told to make the file `started` when it runs.
Command child_marking_its_start(std::string_view part, const std::filesystem::path& started) {
  Command command = testing::child_command(part);
  command.env.emplace(kStartedVariable, path_to_text(started));
  return command;
}

// The system calls the handler on a thread of its own; a close of the console is called here the
// same way, as nothing but the console itself can send one.
TEST(OsInteractiveRun, AConsoleCloseEndsEveryProcessOfTheProgram) {
  auto dir = TempDir::create();
  ASSERT_TRUE(dir);
  const std::filesystem::path started = dir->path() / "started";
  const Command command = child_marking_its_start("start", started);

  std::thread closer([started] {
    std::error_code ignored;
    while (!std::filesystem::exists(started, ignored))
      std::this_thread::sleep_for(50ms);
    on_end_request_event(CTRL_CLOSE_EVENT);
  });
  // The handler holds its thread until the process ends, as it must.
  closer.detach();
  const auto end = run_interactive(command);
  ASSERT_TRUE(end) << end.error().message();
  ASSERT_TRUE(std::holds_alternative<Interrupted>(*end));
  EXPECT_EQ(std::get<Interrupted>(*end).signal_name, "CTRL_CLOSE_EVENT");

  // The program behind the first is gone too, ended before its wait was over: nothing holds its
  // file open any more.
  EXPECT_TRUE(nobody_holds_soon(started));
  EXPECT_EQ(testing::file_text(started), "");
}

TEST(OsInteractiveRun, ARequestThatTheCallersGuardCaughtBeforeLeavesTheProgramUnstarted) {
  auto dir = TempDir::create();
  ASSERT_TRUE(dir);
  const std::filesystem::path started = dir->path() / "started";
  const Command command = child_marking_its_start("wait", started);

  EndRequests guard;
  // The handler holds its thread until the process ends, as it must for a taken request.
  std::thread(on_end_request_event, CTRL_CLOSE_EVENT).detach();
  ASSERT_EQ(testing::take_soon(guard), "CTRL_CLOSE_EVENT");

  const auto end = run_interactive(command);
  ASSERT_TRUE(end) << end.error().message();
  ASSERT_TRUE(std::holds_alternative<Interrupted>(*end));
  EXPECT_EQ(std::get<Interrupted>(*end).signal_name, "CTRL_CLOSE_EVENT");
  EXPECT_FALSE(std::filesystem::exists(started));
}

}  // namespace
}  // namespace platform::os

#include <windows.h>
#include <atomic>
#include <chrono>
#include <thread>

#include "platform/os/file.hpp"
#include "platform/os/interactive_console_windows.hpp"
#include "platform/os/path_text.hpp"
#include "platform/os/process.hpp"
#include "platform/os/scoped_env.hpp"
#include "platform/os/temp_dir.hpp"
#include "platform/os/test_child_windows.hpp"

#include <gtest/gtest.h>

namespace platform::os {
namespace {

using namespace std::chrono_literals;

constexpr const char* kMarkVariable = "KELVO_TEST_MARK";

// A program that runs for half a minute unless a keyboard interrupt ends it.
Command long_running_program() {
  return {"ping", {"-n", "30", "127.0.0.1"}, {}};
}

// The child's part, in a console of its own: while the program runs, keyboard interrupts go to
// the whole console until the program has ended; the child lives on and marks that. Then one
// more interrupt, with the child's own handling back, ends the child.
int interrupt_the_program_then_the_caller() {
  std::atomic<bool> returned = false;
  std::thread interrupter([&] {
    while (!returned) {
      GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0);
      std::this_thread::sleep_for(300ms);
    }
  });
  const auto end = run_interactive(long_running_program());
  returned = true;
  interrupter.join();
  if (!end || !std::holds_alternative<ExitStatus>(*end))
    return 2;
  auto mark = File::create(path_from_text(environment_variable(kMarkVariable).value_or("")));
  if (!mark || !mark->write_all("lived on"))
    return 3;
  GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0);
  std::this_thread::sleep_for(10s);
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

  // Keyboard interrupts need a console: the child gets one of its own.
  PROCESS_INFORMATION process{};
  BOOL started = FALSE;
  {
    ScopedEnv env;
    env.set(testing::kChildPartVariable, "interrupt").set(kMarkVariable, path_to_text(mark));
    std::wstring line = L"\"" + testing::test_program().wstring() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    started = CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_NEW_CONSOLE,
                             nullptr, nullptr, &startup, &process);
  }
  ASSERT_TRUE(started) << GetLastError();
  CloseHandle(process.hThread);
  ASSERT_EQ(WaitForSingleObject(process.hProcess, 60'000), WAIT_OBJECT_0);
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hProcess);

  auto marked = File::open_read_only(mark);
  ASSERT_TRUE(marked) << "the child did not live on: exit code " << code;
  auto text = marked->read_to_end();
  ASSERT_TRUE(text) << text.error().message();
  EXPECT_EQ(*text, "lived on");
  // The console's default handling ended the child at the last interrupt, with the code that
  // Windows gives (Wine's ends it with 0), before its wait was over.
  EXPECT_TRUE(code == static_cast<DWORD>(CONTROL_C_EXIT) || code == 0) << code;
}

// The system calls the handler on a thread of its own; a close of the console is called here the
// same way, as nothing but the console itself can send one.
TEST(OsInteractiveRun, AConsoleCloseEndsEveryProcessOfTheProgram) {
  auto dir = TempDir::create();
  ASSERT_TRUE(dir);
  const std::filesystem::path output = dir->path() / "output";
  // cmd starts ping with its output into `output`. cmd reads its command line by
  // rules of its own, which a quoted word would break: the path comes through the environment.
  const Command command{"cmd",
                        {"/c", "ping", "-n", "30", "127.0.0.1", ">%KELVO_TEST_OUTPUT%"},
                        {{"KELVO_TEST_OUTPUT", path_to_text(output)}}};

  std::thread closer([&] {
    // cmd makes the file before it starts ping, which may hold back what it writes to a file.
    std::error_code ignored;
    while (!std::filesystem::exists(output, ignored))
      std::this_thread::sleep_for(50ms);
    InteractiveConsole::on_event(CTRL_CLOSE_EVENT);
  });
  // The handler holds its thread until the process ends, as it must.
  closer.detach();
  const auto started = std::chrono::steady_clock::now();
  const auto end = run_interactive(command);
  ASSERT_TRUE(end) << end.error().message();
  ASSERT_TRUE(std::holds_alternative<Interrupted>(*end));
  EXPECT_EQ(std::get<Interrupted>(*end).signal_name, "CTRL_CLOSE_EVENT");
  EXPECT_LT(std::chrono::steady_clock::now() - started, 20s);

  // Ping is gone too: nothing holds its output open any more.
  const HANDLE alone = CreateFileW(output.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr);
  EXPECT_NE(alone, INVALID_HANDLE_VALUE) << GetLastError();
  CloseHandle(alone);
}

}  // namespace
}  // namespace platform::os

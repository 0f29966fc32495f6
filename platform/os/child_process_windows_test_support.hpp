#pragma once

// Windows tests that need a program to start start their own test program again. The child
// takes its part before any test runs, chosen by the variable KELVO_TEST_CHILD, and ends with
// the part's result as its exit code. Header only: test support, nothing of the library.

#include <windows.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "platform/os/environment.hpp"
#include "platform/os/owned_handle_windows.hpp"
#include "platform/os/path_text.hpp"
#include "platform/os/process.hpp"
#include "platform/os/scoped_env_test_support.hpp"

namespace platform::os::testing {

inline constexpr const char* kChildPartVariable = "KELVO_TEST_CHILD";

// The running test program.
inline std::filesystem::path test_program() {
  std::wstring path(MAX_PATH, L'\0');
  while (true) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

// A part the test program plays as a child: define one as a static object in a test file.
class ChildPart {
 public:
  ChildPart(std::string_view name, int (*part)()) {
    if (environment_variable(kChildPartVariable) == name) {
      const int code = part();
      std::fflush(nullptr);
      std::_Exit(code);
    }
  }
};

// The command that starts the test program as the child that plays `part`.
inline Command child_command(std::string_view part, std::vector<std::string> args = {}) {
  return Command{
      path_to_text(test_program()), std::move(args), {{kChildPartVariable, std::string(part)}}};
}

// Runs the test program as the child that plays `part` in a console of its own, which keyboard
// interrupts need, with the variables `env` set; waits up to a minute and a half for its end. Gives
// its exit code, or the reason it has none.
inline std::variant<DWORD, std::string> run_child_in_new_console(
    std::string_view part, const std::map<std::string, std::string>& env) {
  PROCESS_INFORMATION process{};
  BOOL started = FALSE;
  {
    ScopedEnv child_env;
    child_env.set(kChildPartVariable, std::string(part));
    for (const auto& [name, value] : env)
      child_env.set(name, value);
    std::wstring line = L"\"" + test_program().wstring() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    started = CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_NEW_CONSOLE,
                             nullptr, nullptr, &startup, &process);
  }
  if (!started)
    return "not started: error " + std::to_string(GetLastError());
  const OwnedHandle child(process.hProcess);
  CloseHandle(process.hThread);
  if (WaitForSingleObject(child.get(), 90'000) != WAIT_OBJECT_0) {
    TerminateProcess(child.get(), 1);
    return std::string("did not end within a minute and a half");
  }
  DWORD code = 0;
  GetExitCodeProcess(child.get(), &code);
  return code;
}

}  // namespace platform::os::testing

#pragma once

// Windows tests that need a program to start start their own test program again. The child
// takes its part before any test runs, chosen by the variable KELVO_TEST_CHILD, and ends with
// the part's result as its exit code. Header only: test support, nothing of the library.

#include <windows.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/os/environment.hpp"
#include "platform/os/path_text.hpp"
#include "platform/os/process.hpp"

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

}  // namespace platform::os::testing

#pragma once

// Starting a program and waiting for it. The program shares the caller's standard streams and
// current directory; its environment is the caller's with the overrides applied.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/os/expected.hpp"
#include "platform/os/io_error.hpp"

namespace platform::debug {
class Formatter;
}

namespace platform::os {

struct Command {
  // Looked up in the directories of the caller's PATH when it holds no slash.
  std::string program;
  std::vector<std::string> args;
  // Each replaces the inherited variable of the same name (compared with case) or adds it.
  std::map<std::string, std::string> env;
};

// "program" "arg1" "arg2": each part in quoted debug form.
void debug_fmt(debug::Formatter& f, const Command& command);

struct ExitStatus {
  // Absent when the process did not exit by itself (a signal ended it).
  std::optional<int> code;
  std::optional<int> signal;

  bool success() const { return code == 0; }
};

// Starts the command and waits for its end without a time limit. Fails when the program cannot
// be started (not found, not executable) or the wait fails.
Expected<ExitStatus, IoError> run_and_wait(const Command& command);

}  // namespace platform::os

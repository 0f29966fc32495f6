#pragma once

// Starting a program and waiting for it. The program shares the caller's standard streams and
// current directory; its environment is the caller's with the overrides applied. It gets no
// other handle of the caller: on Windows it inherits the standard handles alone; on POSIX every
// descriptor the caller opens must be closed on exec, as File's are and make_non_inheritable
// (non_inheritable.hpp) makes others.
//
// Where the program is found: a name that holds a folder (POSIX: a '/'; Windows: a '\', '/' or
// a drive's ':') names the file itself, relative to the current directory if it is relative.
// Any other name is looked up in the directories of the caller's PATH, not of a PATH among the
// overrides: the systems' own calls look there too, and the program gets the overrides only once
// it runs.
// - On POSIX, as posix_spawnp looks: each entry in order, an empty one or "." meaning the
//   current directory, as the user's PATH asks.
// - On Windows, in the system folder first, then in each absolute directory of PATH in order;
//   never in the current directory nor in the caller's own folder, where Windows itself would
//   look first and anyone who can leave a file there would get it run. Other entries of PATH
//   (empty, relative, or rooted on the current drive) are skipped, since they name the current
//   directory or drive or folders below them.
// On Windows, for either kind of name, a name without an extension stands for its ".exe" file
// and one with an extension for itself, and only a regular file counts. A program found nowhere
// fails to start with the system's "not found" error. The program's first argument is its name as
// given.

#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/base/expected.hpp"
#include "platform/os/io_error.hpp"

namespace platform::debug {
class Formatter;
}

namespace platform::os {

struct Command {
  // A bare name looked up in PATH, or a path (see the top of this file).
  std::string program;
  std::vector<std::string> args;
  // Each replaces the inherited variable of the same name or adds it; names compare as the
  // system compares them (on Windows without regard to case).
  std::map<std::string, std::string> env;
};

// The system takes each text up to its first NUL byte: an error for a command that holds one, or
// a variable name that is empty or holds "=", rather than run something else.
std::optional<IoError> invalid_command_text(const Command& command);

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

// The program was ended because the caller was asked to end while it ran.
struct Interrupted {
  // What asked: "SIGTERM" or "SIGHUP"; on Windows the console event, such as "CTRL_CLOSE_EVENT".
  std::string signal_name;
};

using InteractiveEnd = std::variant<ExitStatus, Interrupted>;

// Like run_and_wait(), for a program that the user works with in the caller's place, such as an
// editor: it shares the caller's terminal, and the signals that reach the caller while it runs
// are settled as the user means them.
// - Keyboard interrupts (SIGINT, SIGQUIT; on Windows CTRL_C_EVENT, CTRL_BREAK_EVENT) are the
//   program's to handle: the caller ignores them, and the program starts with their default
//   action unless the caller was already ignoring them when the call began.
// - Requests to end (SIGTERM, SIGHUP; on Windows CTRL_CLOSE_EVENT, CTRL_LOGOFF_EVENT,
//   CTRL_SHUTDOWN_EVENT) end the program: it gets the same signal (on Windows it is terminated),
//   the call waits for its end and returns Interrupted. The call runs within a guard of
//   end_requests.hpp, the caller's when one lives, and takes the request from it: the caller
//   lives on to clean up after the program (on Windows the console handler holds on until the
//   process ends). A request that the caller was already ignoring when the call began stays
//   ignored.
// - No request to end is lost: one that arrives during the call, also before the program has
//   started or after it has ended, makes the call return Interrupted, also when the program could
//   not be started; one that the caller's guard caught before the call makes it return
//   Interrupted without starting the program. One that comes too late for the call stays with the
//   caller's guard, or without one ends the process as it would have.
// When the call returns, the caller's own handling of these signals is back as it was. On
// Windows a keyboard interrupt that reaches the caller up to half a second after the program's
// end still counts as the program's: the console hands it to each process on a thread of its
// own, the caller's possibly after the program has ended by it. Calls must not overlap.
Expected<InteractiveEnd, IoError> run_interactive(const Command& command);

}  // namespace platform::os

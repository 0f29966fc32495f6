#pragma once

// The signal handling of run_interactive() (process.hpp) on POSIX systems: keyboard interrupts
// ignored, requests to end sent on to the program's process group and remembered. Only one
// object may exist at a time.

#include <csignal>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace platform::os {

class InteractiveSignals {
 public:
  // Blocks the requests to end and installs their handler; ignores the keyboard interrupts.
  InteractiveSignals();
  // Puts the caller's handlers and signal mask back.
  ~InteractiveSignals();
  InteractiveSignals(const InteractiveSignals&) = delete;
  InteractiveSignals& operator=(const InteractiveSignals&) = delete;

  // The signals that the program starts with at their default action.
  sigset_t child_defaults() const { return child_defaults_; }
  // The caller's signal mask from before, which the program starts with.
  const sigset_t& caller_mask() const { return caller_mask_; }

  // Lets the requests to end in; from now on they are sent on to the process group `group` too.
  void forward_to(pid_t group);
  // Blocks the requests to end again; those that arrive now are only remembered.
  void stop_forwarding();

  // The name of the first request to end that arrived since construction ("SIGTERM"), also of
  // one still pending.
  std::optional<std::string> ending_signal();

 private:
  void install(int signal, const struct sigaction& action);

  sigset_t caller_mask_;
  sigset_t ending_;
  sigset_t child_defaults_;
  std::vector<std::pair<int, struct sigaction>> replaced_;
};

}  // namespace platform::os

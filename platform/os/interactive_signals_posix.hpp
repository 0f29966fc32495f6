#pragma once

// The signal handling of run_interactive() (process.hpp) on POSIX systems, within the guard of
// end_requests.hpp: keyboard interrupts ignored, requests to end sent on to the program's process
// group and handed to the guard. Only one object may exist at a time, while a guard lives.

#include <csignal>
#include <sys/types.h>

#include "platform/os/signal_actions_posix.hpp"

namespace platform::os {

class InteractiveSignals {
 public:
  // Takes the guard's requests to end with a handler of its own; ignores the keyboard interrupts.
  InteractiveSignals();
  // Blocks the requests to end again and puts the handlers back.
  ~InteractiveSignals();
  InteractiveSignals(const InteractiveSignals&) = delete;
  InteractiveSignals& operator=(const InteractiveSignals&) = delete;

  // The signals that the program starts with at their default action.
  sigset_t child_defaults() const { return child_defaults_; }
  // The signal mask that the program starts with: the caller's, without the guard's blocking.
  const sigset_t& child_mask() const { return child_mask_; }

  // Lets the requests to end in; from now on they are sent on to the process group `group` too.
  // One that the guard has seen already goes there at once.
  void forward_to(pid_t group);
  // Blocks the requests to end again; those that arrive now wait for the guard.
  void stop_forwarding();

 private:
  sigset_t forwarded_;
  sigset_t child_defaults_;
  sigset_t child_mask_;
  ReplacedSignalActions actions_;
};

}  // namespace platform::os

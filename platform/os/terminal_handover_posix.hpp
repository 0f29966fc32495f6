#pragma once

// The controlling terminal, handed to a program that runs in the caller's place the way a shell
// hands it to a job: only when the caller's process group holds its foreground.

#include <sys/types.h>

namespace platform::os {

class TerminalHandover {
 public:
  // Opens the controlling terminal when the caller's process group is in its foreground.
  TerminalHandover();
  ~TerminalHandover();
  TerminalHandover(const TerminalHandover&) = delete;
  TerminalHandover& operator=(const TerminalHandover&) = delete;

  // Whether there is a terminal to hand over.
  bool active() const { return fd_ >= 0; }
  // The terminal, while active.
  int fd() const { return fd_; }

  // Puts the process group `group` in the terminal's foreground.
  void give_to(pid_t group) const;
  // Puts the caller's process group back in the foreground.
  void take_back() const;

 private:
  int fd_ = -1;
};

}  // namespace platform::os

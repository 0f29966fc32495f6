#include "platform/os/terminal_handover_posix.hpp"

#include <csignal>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

namespace platform::os {
namespace {

// Changes the foreground group; a caller in the background would otherwise be stopped by
// SIGTTOU. A terminal that has gone away (hung up) is left as it is.
void set_foreground(int fd, pid_t group) {
  sigset_t ttou;
  sigemptyset(&ttou);
  sigaddset(&ttou, SIGTTOU);
  sigset_t previous;
  pthread_sigmask(SIG_BLOCK, &ttou, &previous);
  ::tcsetpgrp(fd, group);
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

}  // namespace

TerminalHandover::TerminalHandover() {
  const int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd < 0)
    return;
  if (::tcgetpgrp(fd) == ::getpgrp()) {
    fd_ = fd;
  } else {
    ::close(fd);
  }
}

TerminalHandover::~TerminalHandover() {
  if (fd_ >= 0)
    ::close(fd_);
}

void TerminalHandover::give_to(pid_t group) const {
  if (active())
    set_foreground(fd_, group);
}

void TerminalHandover::take_back() const {
  if (active())
    set_foreground(fd_, ::getpgrp());
}

}  // namespace platform::os

#include "platform/os/interactive_signals_posix.hpp"

#include <atomic>
#include <cerrno>
#include <pthread.h>

#include "platform/os/end_requests_posix.hpp"

namespace platform::os {
namespace {

constexpr int kKeyboardSignals[] = {SIGINT, SIGQUIT};

// Shared with the handler, which may run on any thread.
std::atomic<pid_t> forward_group{0};
static_assert(std::atomic<pid_t>::is_always_lock_free);

extern "C" void on_ending_signal(int signal) {
  const int saved_errno = errno;
  remember_end_request(signal);
  if (const pid_t group = forward_group.load(); group > 0)
    ::kill(-group, signal);
  errno = saved_errno;
}

}  // namespace

InteractiveSignals::InteractiveSignals() : forwarded_(held_end_requests()) {
  forward_group = 0;
  // A request that the caller ignores (as under nohup) is not held: it stays ignored, by the
  // program too.
  child_defaults_ = forwarded_;
  pthread_sigmask(SIG_BLOCK, nullptr, &child_mask_);
  struct sigaction forward {};
  forward.sa_handler = on_ending_signal;
  forward.sa_mask = forwarded_;
  for (const auto& [signal, name] : kEndRequestSignals) {
    if (sigismember(&forwarded_, signal) == 1) {
      sigdelset(&child_mask_, signal);
      actions_.replace(signal, forward);
    }
  }
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  for (const int signal : kKeyboardSignals) {
    if (!is_ignored(signal))
      sigaddset(&child_defaults_, signal);
    actions_.replace(signal, ignore);
  }
}

InteractiveSignals::~InteractiveSignals() {
  stop_forwarding();
}

void InteractiveSignals::forward_to(pid_t group) {
  forward_group = group;
  // Seen by the guard's handler, on another thread, before there was a group to send it to.
  if (const int signal = first_end_request(); signal != 0)
    ::kill(-group, signal);
  // One that waits, blocked, reaches the handler now.
  pthread_sigmask(SIG_UNBLOCK, &forwarded_, nullptr);
}

void InteractiveSignals::stop_forwarding() {
  pthread_sigmask(SIG_BLOCK, &forwarded_, nullptr);
  forward_group = 0;
}

}  // namespace platform::os

#include "platform/os/interactive_signals_posix.hpp"

#include <atomic>
#include <cerrno>
#include <ctime>
#include <pthread.h>
#include <utility>

namespace platform::os {
namespace {

constexpr int kKeyboardSignals[] = {SIGINT, SIGQUIT};
constexpr std::pair<int, const char*> kEndingSignals[] = {{SIGTERM, "SIGTERM"}, {SIGHUP, "SIGHUP"}};

// Shared with the handler, which may run on any thread.
std::atomic<pid_t> forward_group{0};
std::atomic<int> first_ending_signal{0};
static_assert(std::atomic<pid_t>::is_always_lock_free && std::atomic<int>::is_always_lock_free);

void remember(int signal) {
  int none = 0;
  first_ending_signal.compare_exchange_strong(none, signal);
}

extern "C" void on_ending_signal(int signal) {
  const int saved_errno = errno;
  remember(signal);
  if (const pid_t group = forward_group.load(); group > 0)
    ::kill(-group, signal);
  errno = saved_errno;
}

bool is_ignored(int signal) {
  struct sigaction current {};
  ::sigaction(signal, nullptr, &current);
  return (current.sa_flags & SA_SIGINFO) == 0 && current.sa_handler == SIG_IGN;
}

}  // namespace

InteractiveSignals::InteractiveSignals() {
  forward_group = 0;
  first_ending_signal = 0;
  sigemptyset(&ending_);
  sigemptyset(&child_defaults_);
  // A request that the caller ignores (as under nohup) stays ignored, by the program too.
  for (const auto& [signal, name] : kEndingSignals) {
    if (!is_ignored(signal)) {
      sigaddset(&ending_, signal);
      sigaddset(&child_defaults_, signal);
    }
  }
  pthread_sigmask(SIG_BLOCK, &ending_, &caller_mask_);

  struct sigaction forward {};
  forward.sa_handler = on_ending_signal;
  forward.sa_mask = ending_;
  for (const auto& [signal, name] : kEndingSignals) {
    if (sigismember(&ending_, signal) == 1)
      install(signal, forward);
  }
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  for (const int signal : kKeyboardSignals) {
    if (!is_ignored(signal))
      sigaddset(&child_defaults_, signal);
    install(signal, ignore);
  }
}

InteractiveSignals::~InteractiveSignals() {
  pthread_sigmask(SIG_BLOCK, &ending_, nullptr);
  forward_group = 0;
  for (auto entry = replaced_.rbegin(); entry != replaced_.rend(); ++entry)
    ::sigaction(entry->first, &entry->second, nullptr);
  pthread_sigmask(SIG_SETMASK, &caller_mask_, nullptr);
}

void InteractiveSignals::install(int signal, const struct sigaction& action) {
  struct sigaction previous {};
  ::sigaction(signal, &action, &previous);
  replaced_.emplace_back(signal, previous);
}

void InteractiveSignals::forward_to(pid_t group) {
  forward_group = group;
  // A request that came before is pending and reaches the handler now.
  pthread_sigmask(SIG_SETMASK, &caller_mask_, nullptr);
}

void InteractiveSignals::stop_forwarding() {
  pthread_sigmask(SIG_BLOCK, &ending_, nullptr);
  forward_group = 0;
}

std::optional<std::string> InteractiveSignals::ending_signal() {
  const timespec no_wait{};
  siginfo_t info{};
  while (sigtimedwait(&ending_, &info, &no_wait) > 0)
    remember(info.si_signo);
  const int signal = first_ending_signal.load();
  for (const auto& [candidate, name] : kEndingSignals) {
    if (candidate == signal)
      return name;
  }
  return std::nullopt;
}

}  // namespace platform::os

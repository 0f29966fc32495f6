#include "platform/os/end_requests_posix.hpp"

#include <atomic>
#include <cerrno>
#include <ctime>
#include <optional>
#include <pthread.h>

#include "platform/os/end_request_notice_posix.hpp"
#include "platform/os/end_requests.hpp"
#include "platform/os/signal_actions_posix.hpp"

namespace platform::os {
namespace {

// Shared with the handler, which may run on any thread.
std::atomic<int> first_request{0};
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void on_end_request(int signal) {
  const int saved_errno = errno;
  remember_end_request(signal);
  errno = saved_errno;
}

// What the outermost guard changed, touched on the guards' thread only.
struct Hold {
  int guards = 0;
  bool taken = false;
  sigset_t signals;
  sigset_t caller_mask;
  ReplacedSignalActions actions;
  std::optional<EndRequestNotice> notice;
};

Hold& hold() {
  static Hold shared;
  return shared;
}

// Takes the requests that wait, blocked, to be delivered, so that the first one is known.
void collect_pending() {
  const timespec no_wait{};
  siginfo_t info{};
  while (true) {
    const int signal = sigtimedwait(&hold().signals, &info, &no_wait);
    if (signal > 0) {
      remember_end_request(signal);
    } else if (errno != EINTR) {
      return;
    }
  }
}

}  // namespace

sigset_t held_end_requests() {
  return hold().signals;
}

void remember_end_request(int signal) {
  int none = 0;
  if (first_request.compare_exchange_strong(none, signal))
    wake_end_request_notice();
}

int first_end_request() {
  return first_request.load();
}

const char* end_request_name(int signal) {
  for (const auto& [candidate, name] : kEndRequestSignals) {
    if (candidate == signal)
      return name;
  }
  return nullptr;
}

EndRequests::EndRequests(Notice notice) {
  Hold& held = hold();
  if (held.guards++ > 0)
    return;
  first_request = 0;
  held.taken = false;
  sigemptyset(&held.signals);
  for (const auto& [signal, name] : kEndRequestSignals) {
    if (!is_ignored(signal))
      sigaddset(&held.signals, signal);
  }
  pthread_sigmask(SIG_BLOCK, &held.signals, &held.caller_mask);
  struct sigaction remember {};
  remember.sa_handler = on_end_request;
  remember.sa_mask = held.signals;
  for (const auto& [signal, name] : kEndRequestSignals) {
    if (sigismember(&held.signals, signal) == 1)
      held.actions.replace(signal, remember);
  }
  if (notice)
    held.notice.emplace(std::move(notice), held.signals);
}

EndRequests::~EndRequests() {
  Hold& held = hold();
  if (--held.guards > 0)
    return;
  held.notice.reset();
  collect_pending();
  held.actions.put_back();
  pthread_sigmask(SIG_SETMASK, &held.caller_mask, nullptr);
  // With the caller's handling back, a request that nobody answered has its effect after all.
  if (const int signal = first_request.load(); signal != 0 && !held.taken)
    ::raise(signal);
}

std::optional<std::string> EndRequests::take() {
  collect_pending();
  const char* name = end_request_name(first_request.load());
  if (name == nullptr)
    return std::nullopt;
  hold().taken = true;
  return name;
}

}  // namespace platform::os

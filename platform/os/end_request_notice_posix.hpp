#pragma once

// The notice of the guard of end_requests.hpp on POSIX: a thread of the guard's own tells it of
// the first request to end, where ordinary code may run. The handler, which may have interrupted
// any thread, only wakes it.

#include <atomic>
#include <csignal>
#include <thread>

#include "platform/os/end_requests.hpp"

namespace platform::os {

// Wakes the thread of a living notice to look for the first request. Safe in a signal handler.
void wake_end_request_notice();

class EndRequestNotice {
 public:
  // Starts the thread. It lets the `held` signals in, which the guard's thread blocks, so that a
  // request sent to the process reaches a handler at once.
  EndRequestNotice(EndRequests::Notice notice, const sigset_t& held);
  // Once it returns, the notice hears of nothing more.
  ~EndRequestNotice();
  EndRequestNotice(const EndRequestNotice&) = delete;
  EndRequestNotice& operator=(const EndRequestNotice&) = delete;

 private:
  void watch(const EndRequests::Notice& notice, const sigset_t& held);

  std::atomic<bool> stopping_ = false;
  std::thread thread_;
};

}  // namespace platform::os

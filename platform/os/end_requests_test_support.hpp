#pragma once

// Test support for the guard of end_requests.hpp. Header only.

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/os/end_requests.hpp"

namespace platform::os::testing {

// Takes the request that the guard caught, waiting half a minute at most for one to arrive: the
// system may deliver it on a thread of its own.
inline std::optional<std::string> take_soon(EndRequests& guard) {
  std::optional<std::string> taken = guard.take();
  for (int attempt = 0; attempt < 600 && !taken; ++attempt) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    taken = guard.take();
  }
  return taken;
}

// What a guard's notice heard, from whichever thread it is told on.
class HeardRequests {
 public:
  EndRequests::Notice notice() {
    return [this](std::string_view request) {
      const std::lock_guard lock(mutex_);
      requests_.emplace_back(request);
      told_.notify_all();
    };
  }

  // Whether the notice hears of a request within half a minute; the caller only waits.
  bool heard_soon() {
    std::unique_lock lock(mutex_);
    return told_.wait_for(lock, std::chrono::seconds(30), [&] { return !requests_.empty(); });
  }

  std::vector<std::string> requests() {
    const std::lock_guard lock(mutex_);
    return requests_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable told_;
  std::vector<std::string> requests_;
};

}  // namespace platform::os::testing

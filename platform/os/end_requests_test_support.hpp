#pragma once

// Test support for the guard of end_requests.hpp. Header only.

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "platform/os/end_requests.hpp"

namespace platform::os::testing {

// Takes the request that the guard caught, waiting a few seconds at most for one to arrive: the
// system may deliver it on a thread of its own.
inline std::optional<std::string> take_soon(EndRequests& guard) {
  std::optional<std::string> taken = guard.take();
  for (int attempt = 0; attempt < 100 && !taken; ++attempt) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    taken = guard.take();
  }
  return taken;
}

}  // namespace platform::os::testing

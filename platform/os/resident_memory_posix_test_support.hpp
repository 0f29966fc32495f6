#pragma once

// The memory that the test's own process holds resident, as Linux counts it.

#include <cstdint>
#include <fstream>
#include <string>

namespace platform::os::testing {

// In bytes, from /proc/self/status: "VmRSS" now, "VmHWM" its peak.
inline std::uint64_t resident_bytes(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with(field + ":"))
      return std::stoull(line.substr(field.size() + 1)) * 1024;
  }
  return 0;
}

}  // namespace platform::os::testing

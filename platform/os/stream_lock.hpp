#pragma once

// Holds a C stream for the calling thread while the guard lives, so that no write of another
// thread lands in the middle of the caller's output.

#include <cstdio>

namespace platform::os {

class StreamLock {
 public:
  explicit StreamLock(std::FILE* stream);
  ~StreamLock();
  StreamLock(const StreamLock&) = delete;
  StreamLock& operator=(const StreamLock&) = delete;

 private:
  std::FILE* stream_;
};

}  // namespace platform::os

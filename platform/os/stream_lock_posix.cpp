#include <stdio.h>

#include "platform/os/stream_lock.hpp"

namespace platform::os {

StreamLock::StreamLock(std::FILE* stream) : stream_(stream) {
  ::flockfile(stream_);
}

StreamLock::~StreamLock() {
  ::funlockfile(stream_);
}

}  // namespace platform::os

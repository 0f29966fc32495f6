#include <stdio.h>

#include "platform/os/stream_lock.hpp"

namespace platform::os {

StreamLock::StreamLock(std::FILE* stream) : stream_(stream) {
  ::_lock_file(stream_);
}

StreamLock::~StreamLock() {
  ::_unlock_file(stream_);
}

}  // namespace platform::os

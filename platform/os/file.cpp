#include "platform/os/file.hpp"

namespace platform::os {

File& File::operator=(File&& other) noexcept {
  if (this != &other) {
    (void)close();
    handle_ = std::exchange(other.handle_, kNoHandle);
  }
  return *this;
}

// An error at this point has no one to go to: callers that write call close() themselves.
File::~File() {
  (void)close();
}

Expected<std::string, IoError> File::read_to_end() {
  std::string out;
  char chunk[8192];
  while (true) {
    auto got = read_some(chunk);
    if (!got) {
      return Unexpected{std::move(got).error()};
    }
    if (*got == 0) {
      return out;
    }
    out.append(chunk, *got);
  }
}

}  // namespace platform::os

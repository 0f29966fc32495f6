#include "platform/os/standard_output.hpp"

#include <cstdio>
#include <mutex>
#include <optional>

#include "platform/os/os_error.hpp"

namespace platform::os {
namespace {

// Large output, such as a status table of thousands of tasks, goes out in few writes.
constexpr std::size_t kBufferSize = 64 * 1024;

// The first failure of a write or flush since the program started. A notice of a termination
// request is logged from a thread of its own, and its line settles standard output there.
class KeptFailure {
 public:
  void keep(IoError error) {
    const std::lock_guard lock(mutex_);
    if (!failure_)
      failure_ = std::move(error);
  }

  std::optional<IoError> get() const {
    const std::lock_guard lock(mutex_);
    return failure_;
  }

 private:
  mutable std::mutex mutex_;
  std::optional<IoError> failure_;
};

KeptFailure& kept_failure() {
  static KeptFailure failure;
  return failure;
}

// The error of the last write or flush, kept, with the stream ready for the next attempt.
IoError take_stream_error() {
  IoError error = c_library_error();
  std::clearerr(stdout);
  kept_failure().keep(error);
  return error;
}

}  // namespace

void buffer_standard_streams() {
  // Left to itself, the C library would buffer standard output to a terminal by lines (glibc),
  // or to a console or another character device not at all (Microsoft's): a write for each line
  // or piece. Microsoft's would also buffer standard error to a file or a pipe, and write it to
  // a character device in pieces.
  static char buffer[kBufferSize];
  std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
  std::setvbuf(stderr, nullptr, _IONBF, 0);
}

Expected<void, IoError> write_standard_output(std::string_view bytes) {
  clear_c_library_error();
  if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size())
    return Unexpected{take_stream_error()};
  return {};
}

Expected<void, IoError> flush_standard_output() {
  clear_c_library_error();
  if (std::fflush(stdout) != 0)
    return Unexpected{take_stream_error()};
  return {};
}

void print_standard_output(std::string_view bytes) {
  // The failure is kept.
  (void)write_standard_output(bytes);
}

void settle_standard_output() {
  (void)flush_standard_output();
}

Expected<void, IoError> check_standard_output() {
  settle_standard_output();
  if (auto failure = kept_failure().get())
    return Unexpected{std::move(*failure)};
  return {};
}

}  // namespace platform::os

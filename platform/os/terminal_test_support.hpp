#pragma once

// What the tests of the terminal queries share: a standard stream put on another descriptor (a
// pipe, a pseudo-terminal) while the queries look at it.

#include <cstddef>
#include <cstdio>
#include <optional>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include "platform/os/terminal.hpp"

namespace platform::os::testing {

// The stream's own descriptor comes back when the guard ends.
class RedirectedStream {
 public:
  // `descriptor` stays the caller's to close.
  RedirectedStream(StandardStream stream, int descriptor)
      : target_(fileno(stream == StandardStream::Output ? stdout : stderr)) {
    std::fflush(nullptr);
    saved_ = dup(target_);
    dup2(descriptor, target_);
  }
  ~RedirectedStream() {
    std::fflush(nullptr);
    dup2(saved_, target_);
    close(saved_);
  }
  RedirectedStream(const RedirectedStream&) = delete;
  RedirectedStream& operator=(const RedirectedStream&) = delete;

 private:
  int target_;
  int saved_;
};

struct TerminalFacts {
  bool terminal = false;
  bool control_sequences = false;
  std::optional<std::size_t> width;
};

// What the queries say about `stream` while it writes to `descriptor`. They are asked with the
// stream redirected and checked after, when a failure message may reach the stream again.
inline TerminalFacts facts_behind(StandardStream stream, int descriptor) {
  const RedirectedStream redirected(stream, descriptor);
  return {is_terminal(stream), takes_control_sequences(stream), terminal_width(stream)};
}

}  // namespace platform::os::testing

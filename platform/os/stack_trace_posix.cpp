#include <cstdlib>
#include <execinfo.h>
#include <memory>

#include "platform/os/stack_trace.hpp"

namespace platform::os {

std::vector<std::string> capture_stack_frames() {
  constexpr int kMaxFrames = 64;
  void* addresses[kMaxFrames];
  const int count = ::backtrace(addresses, kMaxFrames);
  const std::unique_ptr<char*, decltype(&std::free)> symbols(::backtrace_symbols(addresses, count),
                                                             &std::free);
  std::vector<std::string> frames;
  if (!symbols)
    return frames;
  // The first frame is this function itself.
  for (int i = 1; i < count; ++i)
    frames.emplace_back(symbols.get()[i]);
  return frames;
}

}  // namespace platform::os

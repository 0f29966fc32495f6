#include "platform/log/backtrace.hpp"

#include <cstdlib>
#include <execinfo.h>
#include <fmt/format.h>
#include <memory>

namespace platform::log {

std::vector<std::string> capture_backtrace() {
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

std::string backtrace_section(const std::vector<std::string>& frames,
                              std::string_view backtrace_variable) {
  if (frames.empty()) {
    return fmt::format("Set {}=1 to show a backtrace.", backtrace_variable);
  }
  std::string text = "Backtrace:";
  for (std::size_t i = 0; i < frames.size(); ++i) {
    text += fmt::format("\n{:>4}: {}", i, frames[i]);
  }
  return text;
}

}  // namespace platform::log

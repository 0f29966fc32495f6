#include "platform/log/backtrace.hpp"

#include <fmt/format.h>

namespace platform::log {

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

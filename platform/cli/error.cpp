#include "platform/cli/error.hpp"

#include <utility>

#include "platform/cli/command.hpp"
#include "platform/cli/help.hpp"
#include "platform/os/standard_error.hpp"
#include "platform/os/standard_output.hpp"

namespace platform::cli {

Error Error::usage(Kind kind, std::string message, std::string_view usage_line) {
  std::string text = "error: " + message + "\n\nUsage: " + std::string(usage_line) +
                     "\n\nFor more information, try '--help'.\n";
  return Error(kind, std::move(message), std::move(text));
}

Error Error::display(Kind kind, std::string text) {
  std::string message = text;
  return Error(kind, std::move(message), std::move(text));
}

Error Error::after_parse(const Command& root, std::string_view program_name, Kind kind,
                         std::string message) {
  return usage(kind, std::move(message), render_usage(root.finalized(), program_name));
}

void Error::print() const {
  if (use_stderr()) {
    os::print_standard_error(text_);
  } else {
    os::print_standard_output(text_);
  }
}

}  // namespace platform::cli

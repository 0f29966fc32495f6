#include "platform/os/process.hpp"

#include <algorithm>

#include "platform/debug/formatter.hpp"

namespace platform::os {
namespace {

bool holds_nul(std::string_view text) {
  return text.find('\0') != std::string_view::npos;
}

}  // namespace

std::optional<IoError> invalid_command_text(const Command& command) {
  bool invalid = holds_nul(command.program) ||
                 std::any_of(command.args.begin(), command.args.end(), holds_nul);
  for (const auto& [name, value] : command.env) {
    invalid = invalid || name.empty() || name.find('=') != std::string::npos || holds_nul(name) ||
              holds_nul(value);
  }
  if (!invalid)
    return std::nullopt;
  return IoError::custom(IoErrorKind::InvalidInput,
                         "a program, argument or environment variable holds a NUL byte, or a "
                         "variable name is empty or holds '='");
}

void debug_fmt(debug::Formatter& f, const Command& command) {
  f.write(debug::quote(command.program));
  for (const auto& arg : command.args) {
    f.write(" ");
    f.write(debug::quote(arg));
  }
}

}  // namespace platform::os

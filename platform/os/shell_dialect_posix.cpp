#include "platform/os/shell_quote.hpp"

namespace platform::os {

SystemShell system_shell() {
  return SystemShell::Posix;
}

std::string quote_shell_word(std::string_view text) {
  return quote_posix_word(text);
}

}  // namespace platform::os

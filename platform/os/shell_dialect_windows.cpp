#include "platform/os/environment.hpp"
#include "platform/os/shell_quote.hpp"

namespace platform::os {

SystemShell system_shell() {
  return SystemShell::PowerShell;
}

std::string quote_shell_word(std::string_view text) {
  if (unicode_environment_variable("MSYSTEM"))
    return quote_posix_word(text);
  return quote_windows_word(text);
}

}  // namespace platform::os

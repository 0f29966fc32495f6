#pragma once

// The shell that `completions` writes a script for.

#include <string_view>

#include "platform/debug/formatter.hpp"

namespace kelvo {

enum class Shell { Bash, Elvish, Fish, PowerShell, Zsh, Nushell };

// The variant name ("PowerShell"), not the command-line spelling.
std::string_view shell_name(Shell shell);
void debug_fmt(platform::debug::Formatter& f, Shell shell);

}  // namespace kelvo

#pragma once

// Quoting of one word for a command line, in the two dialects a command may meet.

#include <string>
#include <string_view>

namespace platform::os {

// For a POSIX shell: unchanged when non-empty and made only of ASCII letters, digits and
// + , - . / = _; otherwise in single quotes, with each ' and ! inside written as '\'' and '\!'.
std::string quote_posix_word(std::string_view text);

// For the Windows command-line convention: unchanged when non-empty and free of space, tab, line
// feed and double quote; otherwise in double quotes, doubling the backslashes that precede a
// quote or the closing quote and escaping the quote itself.
std::string quote_windows_word(std::string_view text);

// The shell that runs commands on this platform by default.
enum class SystemShell { Posix, PowerShell };
SystemShell system_shell();

// The dialect of this platform's shells: on POSIX always the POSIX one; on Windows the POSIX
// one when MSYSTEM (which POSIX-style shells on Windows set) holds valid Unicode, an empty value
// too, else the Windows one. MSYSTEM is read at each call.
std::string quote_shell_word(std::string_view text);

}  // namespace platform::os

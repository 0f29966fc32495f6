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

// The dialect of this platform's shells: on POSIX always the POSIX one.
std::string quote_shell_word(std::string_view text);

}  // namespace platform::os

#include "platform/os/shell_quote.hpp"

#include <algorithm>

namespace platform::os {
namespace {

bool is_posix_safe(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         std::string_view("+,-./=_").find(c) != std::string_view::npos;
}

}  // namespace

std::string quote_posix_word(std::string_view text) {
  if (!text.empty() && std::all_of(text.begin(), text.end(), is_posix_safe)) {
    return std::string(text);
  }
  std::string out = "'";
  for (char c : text) {
    if (c == '\'' || c == '!') {
      // Close the quotes, escape the character outside them, reopen.
      out += "'\\";
      out += c;
      out += '\'';
    } else {
      out += c;
    }
  }
  out += '\'';
  return out;
}

std::string quote_windows_word(std::string_view text) {
  if (!text.empty() && text.find_first_of(" \t\n\"") == std::string_view::npos) {
    return std::string(text);
  }
  std::string out = "\"";
  std::size_t backslashes = 0;
  for (char c : text) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    // Backslashes are literal unless a quote follows them.
    out.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
    backslashes = 0;
    out += c;
  }
  out.append(2 * backslashes, '\\');
  out += '"';
  return out;
}

}  // namespace platform::os

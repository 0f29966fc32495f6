#include "kelvo/src/client/commands/edit/unicode_trim.hpp"

#include <algorithm>
#include <array>

namespace kelvo {
namespace {

// The UTF-8 forms of the White_Space characters outside ASCII.
constexpr std::array<std::string_view, 19> kWideWhiteSpace = {
    "\u0085", "\u00A0", "\u1680", "\u2000", "\u2001", "\u2002", "\u2003",
    "\u2004", "\u2005", "\u2006", "\u2007", "\u2008", "\u2009", "\u200A",
    "\u2028", "\u2029", "\u202F", "\u205F", "\u3000"};

bool is_ascii_white_space(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

// Length of the white-space character at the front (or back) of the text, or 0.
std::size_t white_space_length(std::string_view text, bool at_front) {
  if (text.empty())
    return 0;
  if (is_ascii_white_space(at_front ? text.front() : text.back()))
    return 1;
  for (const std::string_view wide : kWideWhiteSpace) {
    if (at_front ? text.starts_with(wide) : text.ends_with(wide))
      return wide.size();
  }
  return 0;
}

}  // namespace

std::string_view trim_unicode_white_space(std::string_view text) {
  while (const std::size_t length = white_space_length(text, true))
    text.remove_prefix(length);
  while (const std::size_t length = white_space_length(text, false))
    text.remove_suffix(length);
  return text;
}

}  // namespace kelvo

#pragma once

// System text to and from the UTF-16 of the Windows API (wchar_t there is a UTF-16 code unit).

#include <string>
#include <string_view>

#include "platform/os/utf16.hpp"

namespace platform::os {

static_assert(sizeof(wchar_t) == sizeof(char16_t));

inline std::wstring to_wide(std::string_view text) {
  const std::u16string units = utf16::from_system_text(text);
  return std::wstring(units.begin(), units.end());
}

inline std::u16string_view as_units(std::wstring_view wide) {
  return {reinterpret_cast<const char16_t*>(wide.data()), wide.size()};
}

inline std::string from_wide(std::wstring_view wide) {
  return utf16::to_system_text(as_units(wide));
}

}  // namespace platform::os

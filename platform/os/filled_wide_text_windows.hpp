#pragma once

// A text that a Windows API function writes into the caller's buffer, such as a path.

#include <windows.h>
#include <string>

#include "platform/base/expected.hpp"
#include "platform/os/io_error.hpp"
#include "platform/os/os_error.hpp"

namespace platform::os {

// Calls `fill(size, buffer)` with a buffer that grows until the text fits, as GetTempPathW,
// GetCurrentDirectoryW and GetSystemDirectoryW take it. `fill` returns what they return: the text's
// length when it fits, the size needed (terminator included) when it does not, 0 on failure, with
// the system's error in GetLastError().
template <typename Fill>
Expected<std::wstring, IoError> filled_wide_text(Fill fill) {
  std::wstring text(MAX_PATH, L'\0');
  while (true) {
    const DWORD length = fill(static_cast<DWORD>(text.size()), text.data());
    if (length == 0)
      return Unexpected{last_os_error()};
    const bool fits = length < text.size();
    text.resize(length);
    if (fits)
      return text;
  }
}

}  // namespace platform::os

#include <windows.h>
#include <io.h>

#include "platform/os/os_error.hpp"
#include "platform/os/read_line.hpp"
#include "platform/os/wide_text_windows.hpp"

namespace platform::os {
namespace {

// A console hands over UTF-16, whatever its code page; read it as such.
Expected<std::optional<std::string>, IoError> read_console_line(HANDLE console) {
  std::wstring line;
  while (line.empty() || line.back() != L'\n') {
    wchar_t buffer[256];
    DWORD got = 0;
    if (!ReadConsoleW(console, buffer, static_cast<DWORD>(std::size(buffer)), &got, nullptr)) {
      return Unexpected{last_os_error()};
    }
    if (got == 0)
      break;
    line.append(buffer, got);
  }
  // Ctrl+Z at the start of a line is how a console user ends the input.
  if (line.empty() || line.front() == L'\x1a')
    return std::optional<std::string>{};
  return std::optional<std::string>{from_wide(line)};
}

Expected<std::optional<std::string>, IoError> read_stream_line(std::FILE* in) {
  std::string line;
  clear_c_library_error();
  int c = 0;
  while ((c = std::fgetc(in)) != EOF) {
    line.push_back(static_cast<char>(c));
    if (c == '\n')
      break;
  }
  if (std::ferror(in))
    return Unexpected{c_library_error()};
  if (line.empty())
    return std::optional<std::string>{};
  return std::optional<std::string>{std::move(line)};
}

}  // namespace

Expected<std::optional<std::string>, IoError> read_line(std::FILE* in) {
  const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(in)));
  DWORD mode = 0;
  if (handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode))
    return read_console_line(handle);
  return read_stream_line(in);
}

}  // namespace platform::os

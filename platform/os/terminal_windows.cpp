#include <windows.h>
#include <io.h>

#include "platform/os/terminal.hpp"

namespace platform::os {
namespace {

HANDLE handle_of(int fd) {
  return reinterpret_cast<HANDLE>(_get_osfhandle(fd));
}

}  // namespace

// A console answers for its mode; a pipe or a file does not.
bool is_terminal(int fd) {
  DWORD mode = 0;
  return GetConsoleMode(handle_of(fd), &mode) != 0;
}

bool takes_control_sequences(int fd) {
  DWORD mode = 0;
  return GetConsoleMode(handle_of(fd), &mode) && (mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
}

std::optional<std::size_t> terminal_width(int fd) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!GetConsoleScreenBufferInfo(handle_of(fd), &info))
    return std::nullopt;
  const int width = info.srWindow.Right - info.srWindow.Left + 1;
  if (width <= 0)
    return std::nullopt;
  return static_cast<std::size_t>(width);
}

}  // namespace platform::os

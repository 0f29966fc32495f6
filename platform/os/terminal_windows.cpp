#include <windows.h>
#include <cstdio>
#include <io.h>

#include "platform/os/terminal.hpp"

namespace platform::os {
namespace {

// The C run time's handle, which follows a redirection of the stream's descriptor.
HANDLE handle_of(StandardStream stream) {
  return reinterpret_cast<HANDLE>(
      _get_osfhandle(_fileno(stream == StandardStream::Output ? stdout : stderr)));
}

}  // namespace

// A console answers for its mode; a pipe or a file does not.
bool is_terminal(StandardStream stream) {
  DWORD mode = 0;
  return GetConsoleMode(handle_of(stream), &mode) != 0;
}

bool takes_control_sequences(StandardStream stream) {
  DWORD mode = 0;
  return GetConsoleMode(handle_of(stream), &mode) &&
         (mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
}

std::optional<std::size_t> terminal_width(StandardStream stream) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!GetConsoleScreenBufferInfo(handle_of(stream), &info))
    return std::nullopt;
  const int width = info.srWindow.Right - info.srWindow.Left + 1;
  if (width <= 0)
    return std::nullopt;
  return static_cast<std::size_t>(width);
}

}  // namespace platform::os

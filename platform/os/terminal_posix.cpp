#include <sys/ioctl.h>
#include <unistd.h>

#include "platform/os/terminal.hpp"

namespace platform::os {

bool is_terminal(int fd) {
  return ::isatty(fd) == 1;
}

bool takes_control_sequences(int fd) {
  return is_terminal(fd);
}

std::optional<std::size_t> terminal_width(int fd) {
  winsize size{};
  if (::ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0)
    return std::nullopt;
  return size.ws_col;
}

}  // namespace platform::os

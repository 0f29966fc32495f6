#include <sys/ioctl.h>
#include <unistd.h>

#include "platform/os/terminal.hpp"

namespace platform::os {
namespace {

int descriptor_of(StandardStream stream) {
  return stream == StandardStream::Output ? STDOUT_FILENO : STDERR_FILENO;
}

}  // namespace

bool is_terminal(StandardStream stream) {
  return ::isatty(descriptor_of(stream)) == 1;
}

bool takes_control_sequences(StandardStream stream) {
  return is_terminal(stream);
}

std::optional<std::size_t> terminal_width(StandardStream stream) {
  winsize size{};
  if (::ioctl(descriptor_of(stream), TIOCGWINSZ, &size) != 0 || size.ws_col == 0)
    return std::nullopt;
  return size.ws_col;
}

}  // namespace platform::os

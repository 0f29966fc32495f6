#pragma once

// What the process knows about the terminal behind a file descriptor.

#include <cstddef>
#include <optional>

namespace platform::os {

bool is_terminal(int fd);

// The width in columns, when `fd` is a terminal that reports a non-zero one.
std::optional<std::size_t> terminal_width(int fd);

}  // namespace platform::os

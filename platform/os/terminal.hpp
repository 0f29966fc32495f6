#pragma once

// What the process knows about the terminal behind a file descriptor.

#include <cstddef>
#include <optional>

namespace platform::os {

bool is_terminal(int fd);

// Whether `fd` is a terminal that interprets the control sequences of colours and attributes.
// A Windows console does so only with virtual-terminal processing on, which a console from
// before Windows 10 does not take (see prepare_standard_streams).
bool takes_control_sequences(int fd);

// The width in columns, when `fd` is a terminal that reports a non-zero one.
std::optional<std::size_t> terminal_width(int fd);

}  // namespace platform::os

#pragma once

// What the process knows about the terminal behind its standard output or standard error.

#include <cstddef>
#include <optional>

namespace platform::os {

enum class StandardStream { Output, Error };

bool is_terminal(StandardStream stream);

// Whether the stream is a terminal that interprets the control sequences of colours and
// attributes. A Windows console does so only with virtual-terminal processing on, which a console
// from before Windows 10 does not take (see prepare_standard_streams).
bool takes_control_sequences(StandardStream stream);

// The width in columns, when the stream is a terminal that reports a non-zero one.
std::optional<std::size_t> terminal_width(StandardStream stream);

}  // namespace platform::os

#pragma once

#include <cstddef>

namespace kelvo {

// Task output moves in pieces of at most this many bytes: a log file read for its copy onto
// standard output or for the JSON of logs.
inline constexpr std::size_t kCopyBufferSize = 64 * 1024;

}  // namespace kelvo

#pragma once

// Task output copied onto standard output as it stands, with write failures reported instead of
// lost.

#include <cstddef>

#include "platform/base/expected.hpp"
#include "platform/os/file.hpp"
#include "platform/os/io_error.hpp"
#include "platform/os/standard_output.hpp"

namespace kelvo {

using platform::os::flush_standard_output;
using platform::os::write_standard_output;

// Task output moves in pieces of at most this many bytes.
inline constexpr std::size_t kCopyBufferSize = 64 * 1024;

// Copies the file from its position to its end; a read error or a write error ends the copy.
platform::Expected<void, platform::IoError> copy_file_to_standard_output(platform::os::File& file);

}  // namespace kelvo

#pragma once

// A task's log file copied onto standard output as it stands.

#include "platform/base/expected.hpp"
#include "platform/os/file.hpp"
#include "platform/os/io_error.hpp"

namespace kelvo {

// Copies the file from its position to its end; a read error or a write error ends the copy.
platform::Expected<void, platform::IoError> copy_file_to_standard_output(platform::os::File& file);

}  // namespace kelvo

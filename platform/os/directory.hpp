#pragma once

// Creating directories and naming them.

#include <filesystem>

#include "platform/base/expected.hpp"
#include "platform/os/io_error.hpp"

namespace platform::os {

// Creates one directory; fails when it exists already or its parent does not.
Expected<void, IoError> create_directory(const std::filesystem::path& path);

// The absolute path that the system gives for an existing file or directory, with every link
// resolved. On Windows it is the final path of the opened file, in its extended-length form
// (\\?\C:\...).
Expected<std::filesystem::path, IoError> canonical_path(const std::filesystem::path& path);

// The process's current directory.
Expected<std::filesystem::path, IoError> current_directory();

}  // namespace platform::os

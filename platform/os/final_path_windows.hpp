#pragma once

// The path that Windows resolves a file's path to.

#include <filesystem>

#include "platform/base/expected.hpp"
#include "platform/os/io_error.hpp"

namespace platform::os {

// A link that the path ends in: followed to what it points to, or taken itself.
enum class FinalLink { Follow, Keep };

// The final path of an existing file or directory, in its extended-length form (\\?\C:\...):
// every link on the way resolved, and the one at the end as `link` says.
Expected<std::filesystem::path, IoError> final_path(const std::filesystem::path& path,
                                                    FinalLink link);

}  // namespace platform::os

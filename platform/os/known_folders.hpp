#pragma once

// The current user's per-user folders. The configuration search, the default kelvo directory and
// "~" expansion ask for them; each is absent when the system cannot tell.

#include <filesystem>
#include <optional>

namespace platform::os {

// Roaming application data: where per-user configuration lives.
std::optional<std::filesystem::path> roaming_data_folder();
// Local application data: where per-user program data lives.
std::optional<std::filesystem::path> local_data_folder();
// The user's home directory.
std::optional<std::filesystem::path> home_folder();

}  // namespace platform::os

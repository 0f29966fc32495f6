#pragma once

// Finding and reading the configuration file, and applying a profile.

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "kelvo_lib/src/error/library_error.hpp"
#include "kelvo_lib/src/settings/settings.hpp"

namespace kelvo_lib {

struct LoadedConfiguration {
  Settings settings;
  // False only when the search found no file and the defaults stand in.
  bool file_found = false;
};

// Reads `config_path` when given, else the path in KELVO_CONFIG_PATH, else the first
// "kelvo.yml" found in configuration_directories().
Result<LoadedConfiguration> read_configuration(
    const std::optional<std::filesystem::path>& config_path);

// The kelvo folder of the roaming data folder (when there is one), then ".".
std::vector<std::filesystem::path> configuration_directories();

// Replaces the three sections as a whole by those of the named profile, which leaves
// `profiles`.
Result<void> apply_profile(Settings& settings, std::string_view name);

}  // namespace kelvo_lib

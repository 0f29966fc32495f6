#include "kelvo_lib/src/settings/configuration.hpp"

#include <system_error>

#include "kelvo_lib/src/settings/document.hpp"
#include "platform/debug/formatter.hpp"
#include "platform/log/event.hpp"
#include "platform/os/environment.hpp"
#include "platform/os/file.hpp"
#include "platform/os/known_folders.hpp"
#include "platform/os/path_text.hpp"

namespace kelvo_lib {
namespace {

constexpr std::string_view kTarget = "kelvo_lib::settings";

Result<LoadedConfiguration> read_file(const std::filesystem::path& path, std::string_view context) {
  auto file = platform::os::File::open_read_only(path);
  if (!file) {
    return platform::Unexpected{
        LibraryError::IoPath{path, std::string(context), std::move(file).error()}};
  }
  auto settings = read_settings_document(
      [&](std::span<char> buffer) { return file->read_some(buffer); }, kSettingsReaderOptions);
  if (!settings) {
    return platform::Unexpected{LibraryError::ConfigDeserialization{settings.error().to_string()}};
  }
  return LoadedConfiguration{std::move(settings).value(), true};
}

std::optional<std::filesystem::path> path_from_environment() {
  // A value that is not valid Unicode counts as unset.
  const std::optional<std::string> value =
      platform::os::unicode_environment_variable("KELVO_CONFIG_PATH");
  if (!value) {
    return std::nullopt;
  }
  return platform::os::path_from_text(*value);
}

}  // namespace

Result<LoadedConfiguration> read_configuration(
    const std::optional<std::filesystem::path>& config_path) {
  if (config_path) {
    return read_file(*config_path, "opening config file");
  }
  if (auto from_environment = path_from_environment()) {
    return read_file(*from_environment, "opening config file");
  }
  KELVO_INFO(kTarget, "Parsing config files");
  for (const auto& directory : configuration_directories()) {
    std::filesystem::path candidate = directory / "kelvo.yml";
    std::string quoted = platform::os::quote_path(candidate);
    KELVO_INFO(kTarget, "Checking path: {}", quoted);
    std::error_code ignored;
    if (std::filesystem::is_regular_file(candidate, ignored)) {
      KELVO_INFO(kTarget, "Found config file at: {}", quoted);
      return read_file(candidate, "opening config file.");
    }
  }
  KELVO_INFO(kTarget, "No config file found. Use default config.");
  return LoadedConfiguration{Settings{}, false};
}

std::vector<std::filesystem::path> configuration_directories() {
  std::vector<std::filesystem::path> directories;
  if (auto roaming = platform::os::roaming_data_folder()) {
    directories.push_back(*roaming / "kelvo");
  }
  directories.emplace_back(".");
  return directories;
}

Result<void> apply_profile(Settings& settings, std::string_view name) {
  auto found = settings.profiles.find(std::string(name));
  if (found == settings.profiles.end()) {
    return platform::Unexpected{LibraryError::ConfigDeserialization{
        "Couldn't find profile with name \"" + std::string(name) + "\""}};
  }
  settings.client = std::move(found->second.client);
  settings.daemon = std::move(found->second.daemon);
  settings.shared = std::move(found->second.shared);
  settings.profiles.erase(found);
  return {};
}

}  // namespace kelvo_lib

#include <cstdlib>
#include <pwd.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/os/known_folders.hpp"

namespace platform::os {
namespace {

std::optional<std::string> non_empty_env(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') {
    return std::nullopt;
  }
  return std::string(value);
}

std::optional<std::filesystem::path> home_from_password_database() {
  long size_hint = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size_hint > 0 ? static_cast<std::size_t>(size_hint) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
      found->pw_dir == nullptr || *found->pw_dir == '\0') {
    return std::nullopt;
  }
  return std::filesystem::path(found->pw_dir);
}

// A base directory variable counts only when it holds an absolute path; otherwise the folder is
// the fallback below the home directory.
std::optional<std::filesystem::path> base_directory(const char* variable,
                                                    const std::filesystem::path& below_home) {
  if (auto value = non_empty_env(variable)) {
    std::filesystem::path path(*value);
    if (path.is_absolute()) {
      return path;
    }
  }
  auto home = home_folder();
  if (!home) {
    return std::nullopt;
  }
  return *home / below_home;
}

}  // namespace

std::optional<std::filesystem::path> roaming_data_folder() {
  return base_directory("XDG_CONFIG_HOME", ".config");
}

std::optional<std::filesystem::path> local_data_folder() {
  return base_directory("XDG_DATA_HOME", std::filesystem::path(".local") / "share");
}

std::optional<std::filesystem::path> home_folder() {
  if (auto value = non_empty_env("HOME")) {
    return std::filesystem::path(*value);
  }
  return home_from_password_database();
}

}  // namespace platform::os

#pragma once

// The paths that follow from the `shared` section: the kelvo directory, the daemon certificate
// and the shared secret. Nothing here touches the file system.

#include <filesystem>
#include <optional>

#include "kelvo_lib/src/settings/shared_settings.hpp"

namespace kelvo_lib {

// The per-user folders that the derived paths fall back on.
struct UserFolders {
  std::optional<std::filesystem::path> home;
  std::optional<std::filesystem::path> local_data;

  static UserFolders of_current_user();
};

// Replaces a leading "~" by the home directory when the text is "~" alone or "~" followed by a
// separator ("/" or "\"); every other text stays as written. The result is built from the
// path's text with what is not valid Unicode replaced, and a home directory that is not valid
// Unicode counts as unknown.
std::filesystem::path expand_tilde(const std::filesystem::path& path,
                                   const std::optional<std::filesystem::path>& home);

std::filesystem::path kelvo_directory_path(const SharedSettings& shared,
                                           const UserFolders& folders);
std::filesystem::path daemon_cert_path(const SharedSettings& shared, const UserFolders& folders);
std::filesystem::path shared_secret_file(const SharedSettings& shared, const UserFolders& folders);

inline std::filesystem::path kelvo_directory_path(const SharedSettings& shared) {
  return kelvo_directory_path(shared, UserFolders::of_current_user());
}
inline std::filesystem::path daemon_cert_path(const SharedSettings& shared) {
  return daemon_cert_path(shared, UserFolders::of_current_user());
}
inline std::filesystem::path shared_secret_file(const SharedSettings& shared) {
  return shared_secret_file(shared, UserFolders::of_current_user());
}

}  // namespace kelvo_lib

#include "kelvo_lib/src/settings/paths.hpp"

#include <string>

#include "platform/os/known_folders.hpp"
#include "platform/os/path_text.hpp"

namespace kelvo_lib {
UserFolders UserFolders::of_current_user() {
  return {platform::os::home_folder(), platform::os::local_data_folder()};
}

std::filesystem::path expand_tilde(const std::filesystem::path& path,
                                   const std::optional<std::filesystem::path>& home) {
  const std::string text = platform::os::path_to_lossy_text(path);
  const bool expandable = text == "~" || text.starts_with("~/") || text.starts_with("~\\");
  const std::optional<std::string> home_text =
      expandable && home ? platform::os::path_to_unicode(*home) : std::nullopt;
  if (!home_text) {
    return platform::os::path_from_text(text);
  }
  return platform::os::path_from_text(*home_text + text.substr(1));
}

std::filesystem::path kelvo_directory_path(const SharedSettings& shared,
                                           const UserFolders& folders) {
  if (shared.kelvo_directory) {
    return expand_tilde(*shared.kelvo_directory, folders.home);
  }
  if (folders.local_data) {
    return *folders.local_data / "kelvo";
  }
  return "./kelvo";
}

std::filesystem::path daemon_cert_path(const SharedSettings& shared, const UserFolders& folders) {
  if (shared.daemon_cert) {
    return expand_tilde(*shared.daemon_cert, folders.home);
  }
  return kelvo_directory_path(shared, folders) / "certs" / "daemon.cert";
}

std::filesystem::path shared_secret_file(const SharedSettings& shared, const UserFolders& folders) {
  if (shared.shared_secret_path) {
    return expand_tilde(*shared.shared_secret_path, folders.home);
  }
  return kelvo_directory_path(shared, folders) / "shared_secret";
}

}  // namespace kelvo_lib

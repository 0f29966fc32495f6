#include "settings/paths.hpp"

#include <string>

#include "platform/os/known_folders.hpp"
#include "platform/os/utf8.hpp"

namespace kelvo_lib {
UserFolders UserFolders::of_current_user() {
  return {platform::os::home_folder(), platform::os::local_data_folder()};
}

std::filesystem::path expand_tilde(const std::filesystem::path& path,
                                   const std::optional<std::filesystem::path>& home) {
  std::string text = platform::utf8::to_lossy(path.native());
  bool expandable = text == "~" || text.starts_with("~/") || text.starts_with("~\\");
  if (!expandable || !home || !platform::utf8::is_valid(home->native())) {
    return text;
  }
  return home->native() + text.substr(1);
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

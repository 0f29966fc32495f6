#include "kelvo_lib/src/settings/paths.hpp"

#include "kelvo_lib/src/settings/configuration.hpp"
#include "platform/os/environment.hpp"
#include "platform/os/path_text.hpp"

#include <gtest/gtest.h>

namespace kelvo_lib {
namespace {

using Path = std::filesystem::path;

// The folder that the session variable names (see known_folders_windows_test.cpp).
Path folder_of(const char* variable) {
  return platform::os::path_from_text(platform::os::environment_variable(variable).value_or(""));
}

TEST(SettingsUserPaths, FollowTheUsersKnownFolders) {
  const Path profile = folder_of("USERPROFILE");
  const Path local = folder_of("LOCALAPPDATA");
  ASSERT_FALSE(profile.empty());
  ASSERT_FALSE(local.empty());
  SharedSettings in_home;
  in_home.kelvo_directory = "~\\kelvo";
  in_home.daemon_cert = "~/daemon.cert";

  const struct {
    std::string name;
    Path found;
    Path expected;
  } cases[] = {
      {"'~' alone", expand_tilde("~", UserFolders::of_current_user().home), profile},
      {"directory below '~'", kelvo_directory_path(in_home), profile / "kelvo"},
      {"certificate below '~/'", daemon_cert_path(in_home), profile / "daemon.cert"},
      {"default directory", kelvo_directory_path(SharedSettings{}), local / "kelvo"},
      {"default secret", shared_secret_file(SharedSettings{}), local / "kelvo" / "shared_secret"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.found, c.expected) << c.name;
}

TEST(SettingsUserPaths, TheSettingsAreSearchedInTheRoamingFolderFirst) {
  EXPECT_EQ(configuration_directories(), (std::vector<Path>{folder_of("APPDATA") / "kelvo", "."}));
}

}  // namespace
}  // namespace kelvo_lib

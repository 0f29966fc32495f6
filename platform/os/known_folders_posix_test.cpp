#include "platform/os/known_folders.hpp"

#include "platform/os/scoped_env_test_support.hpp"

#include <gtest/gtest.h>

namespace platform::os {
namespace {

using std::nullopt;
using Path = std::filesystem::path;

struct FolderCase {
  std::optional<std::string> home;
  std::optional<std::string> xdg_config;
  std::optional<std::string> xdg_data;
  Path roaming;
  Path local;
};

TEST(OsKnownFolders, FollowTheBaseDirectoryVariablesAndFallBackBelowHome) {
  const FolderCase cases[] = {
      {"/home/u", nullopt, nullopt, "/home/u/.config", "/home/u/.local/share"},
      {"/home/u", "/cfg", "/data", "/cfg", "/data"},
      // Empty or relative variables do not count.
      {"/home/u", "", "", "/home/u/.config", "/home/u/.local/share"},
      {"/home/u", "rel/cfg", "rel/data", "/home/u/.config", "/home/u/.local/share"},
  };
  for (const auto& c : cases) {
    ScopedEnv env;
    env.set("HOME", c.home).set("XDG_CONFIG_HOME", c.xdg_config).set("XDG_DATA_HOME", c.xdg_data);
    EXPECT_EQ(home_folder(), Path(*c.home));
    EXPECT_EQ(roaming_data_folder(), c.roaming) << c.xdg_config.value_or("<unset>");
    EXPECT_EQ(local_data_folder(), c.local) << c.xdg_data.value_or("<unset>");
  }
}

TEST(OsKnownFolders, HomeFallsBackToThePasswordDatabase) {
  ScopedEnv env;
  env.set("HOME", "");
  auto home = home_folder();
  ASSERT_TRUE(home.has_value());
  EXPECT_FALSE(home->empty());
}

}  // namespace
}  // namespace platform::os

#include "platform/os/known_folders.hpp"

#include "platform/os/environment.hpp"
#include "platform/os/path_text.hpp"

#include <gtest/gtest.h>

namespace platform::os {
namespace {

// The system sets a variable for each of the user's folders when it starts the session (Wine
// from its prefix: C:\users\<user>\AppData\Roaming, ...).
TEST(OsKnownFolders, AreTheUsersFoldersThatTheSessionVariablesName) {
  const struct {
    const char* variable;
    std::optional<std::filesystem::path> folder;
  } cases[] = {
      {"APPDATA", roaming_data_folder()},
      {"LOCALAPPDATA", local_data_folder()},
      {"USERPROFILE", home_folder()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.variable);
    const std::optional<std::string> named = environment_variable(c.variable);
    ASSERT_TRUE(named);
    ASSERT_TRUE(c.folder);
    EXPECT_EQ(*c.folder, path_from_text(*named));
    EXPECT_TRUE(c.folder->is_absolute());
  }
}

}  // namespace
}  // namespace platform::os

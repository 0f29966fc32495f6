#include "platform/os/remove_tree.hpp"

#include <fstream>

#include "platform/os/platform_test_support.hpp"
#include "platform/os/temp_dir.hpp"

#include <gtest/gtest.h>

namespace platform::os {
namespace {

namespace fs = std::filesystem;

// Links that the editor leaves in the edit folder go with it; what they point to stays as it
// was. Read-only files go too.
TEST(OsRemoveTree, RemovesLinksButNotWhatTheyPointToAndReadOnlyFiles) {
  auto base = TempDir::create();
  ASSERT_TRUE(base) << base.error().message();
  const fs::path folder = base->path() / "folder";
  const fs::path read_only = base->path() / "read-only";
  fs::create_directory(folder);
  std::ofstream(folder / "file") << "w";
  std::ofstream(read_only) << "r";
  fs::permissions(read_only, fs::perms::owner_read);
  const fs::path tree = base->path() / "tree";
  fs::create_directories(tree / "inner");
  std::ofstream(tree / "inner" / "sealed") << "s";
  fs::permissions(tree / "inner" / "sealed", fs::perms::owner_read);
  fs::create_directory_symlink(folder, tree / "inner" / "to-folder");
  fs::create_symlink(read_only, tree / "inner" / "to-file");

  remove_tree(tree);

  EXPECT_FALSE(fs::exists(fs::symlink_status(tree)));
  EXPECT_EQ(testing::file_text(folder / "file"), "w");
  EXPECT_EQ(testing::file_text(read_only), "r");
  EXPECT_EQ(fs::status(read_only).permissions(), fs::perms::owner_read);
}

}  // namespace
}  // namespace platform::os

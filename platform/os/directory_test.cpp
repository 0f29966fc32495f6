#include "platform/os/directory.hpp"

#include "platform/os/temp_dir.hpp"

#include <gtest/gtest.h>

namespace platform::os {
namespace {

TEST(OsDirectory, CurrentDirectoryIsWhereRelativePathsStart) {
  auto dir = TempDir::create();
  ASSERT_TRUE(dir) << dir.error().message();
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(dir->path());
  const auto current = current_directory();
  // Back before the guard removes the folder, which Windows refuses while it is current.
  std::filesystem::current_path(before);
  ASSERT_TRUE(current) << current.error().message();
  EXPECT_TRUE(current->is_absolute());
  EXPECT_TRUE(std::filesystem::equivalent(*current, dir->path()));
}

}  // namespace
}  // namespace platform::os

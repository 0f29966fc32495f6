#include "platform/os/file.hpp"

#include <fstream>

#include "platform/os/temp_dir.hpp"

#include <gtest/gtest.h>

namespace platform::os {
namespace {

TEST(OsFile, RefusesDirectoriesAndMissingFiles) {
  auto dir = TempDir::create();
  ASSERT_TRUE(dir);
  auto directory = File::open_read_only(dir->path());
  ASSERT_FALSE(directory);
#ifdef _WIN32
  EXPECT_EQ(directory.error().kind(), IoErrorKind::PermissionDenied);
#else
  EXPECT_EQ(directory.error().kind(), IoErrorKind::IsADirectory);
#endif
  auto missing = File::open_read_only(dir->path() / "missing");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().kind(), IoErrorKind::NotFound);
}

TEST(OsFile, ReadsAtOffsetsWithoutMovingAndSeeks) {
  auto dir = TempDir::create();
  ASSERT_TRUE(dir);
  std::ofstream(dir->path() / "f") << "0123456789";
  auto file = File::open_read_only(dir->path() / "f");
  ASSERT_TRUE(file);
  char buffer[4];
  EXPECT_EQ(file->read_at(8, buffer).value(), 2u);
  EXPECT_EQ(std::string(buffer, 2), "89");
  EXPECT_EQ(file->position().value(), 0u);
  EXPECT_EQ(file->seek_to_end().value(), 10u);
  ASSERT_TRUE(file->seek_to(3));
  EXPECT_EQ(file->read_to_end().value(), "3456789");
}

TEST(OsFile, CreateEmptiesAnExistingFileAndWritesWhole) {
  auto dir = TempDir::create();
  ASSERT_TRUE(dir);
  const std::filesystem::path path = dir->path() / "f";
  std::ofstream(path) << "old and longer";
  {
    auto file = File::create(path);
    ASSERT_TRUE(file) << file.error().message();
    ASSERT_TRUE(file->write_all("new"));
  }
  EXPECT_EQ(File::open_read_only(path)->read_to_end().value(), "new");
  auto in_missing_directory = File::create(dir->path() / "missing" / "f");
  ASSERT_FALSE(in_missing_directory);
  EXPECT_EQ(in_missing_directory.error().kind(), IoErrorKind::NotFound);
}

TEST(OsTempDir, IsPrivateAndRemovedWithItsContents) {
  std::filesystem::path path;
  {
    auto dir = TempDir::create();
    ASSERT_TRUE(dir);
    path = dir->path();
#ifndef _WIN32
    // Windows keeps the owner-only rule in an access list (temp_dir_windows_test.cpp).
    auto perms = std::filesystem::status(path).permissions();
    EXPECT_EQ(perms, std::filesystem::perms::owner_all);
#endif
    std::filesystem::create_directory(path / "sub");
    std::ofstream(path / "sub" / "f") << "x";
  }
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace platform::os

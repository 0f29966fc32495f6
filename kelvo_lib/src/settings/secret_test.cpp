#include "kelvo_lib/src/settings/secret.hpp"

#include <fstream>

#include "platform/os/temp_dir.hpp"

#include <gtest/gtest.h>

namespace kelvo_lib {
namespace {

std::string as_text(const SecretBytes& secret) {
  return std::string(secret.bytes().begin(), secret.bytes().end());
}

TEST(SettingsSharedSecret, ReturnsEveryByteUnchanged) {
  auto dir = platform::os::TempDir::create();
  ASSERT_TRUE(dir);
  const std::string long_secret(5000, 's');
  for (const std::string& content : {std::string("abc\n"), std::string(), long_secret}) {
    std::ofstream(dir->path() / "secret", std::ios::binary | std::ios::trunc) << content;
    auto secret = read_shared_secret(dir->path() / "secret");
    ASSERT_TRUE(secret) << secret.error().message();
    EXPECT_EQ(as_text(*secret), content);
  }
}

TEST(SettingsSharedSecret, MissingFileOrDirectoryIsAnOpenError) {
  auto dir = platform::os::TempDir::create();
  ASSERT_TRUE(dir);
  for (const auto& path : {dir->path() / "missing", dir->path()}) {
    auto secret = read_shared_secret(path);
    ASSERT_FALSE(secret);
    const auto* error = secret.error().as<LibraryError::IoPath>();
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->path, path);
    EXPECT_EQ(error->context, "opening secret file. Did you start the daemon at least once?");
  }
}

}  // namespace
}  // namespace kelvo_lib

#include "platform/os/temp_dir.hpp"

#include <fstream>

#include "platform/os/path_text.hpp"
#include "platform/os/platform_test_support.hpp"
#include "platform/os/scoped_env_test_support.hpp"

#include <gtest/gtest.h>

namespace platform::os {
namespace {

// The folder comes from TMPDIR on POSIX, from TMP or TEMP on Windows.
TEST(OsTempDir, FailsWithTheSystemsErrorWhereTheTemporaryFolderIsNoDirectory) {
  auto base = TempDir::create();
  ASSERT_TRUE(base) << base.error().message();
  std::ofstream(base->path() / "file") << "x";
  const struct {
    const char* name;
    std::filesystem::path folder;
    int code;
  } cases[] = {
      {"missing", base->path() / "missing", testing::kNotFound},
      {"a file", base->path() / "file", testing::kNotADirectory},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedEnv env;
    for (const char* variable : {"TMPDIR", "TMP", "TEMP"})
      env.set(variable, path_to_text(c.folder));
    const auto made = TempDir::create();
    ASSERT_FALSE(made);
    EXPECT_EQ(made.error(), IoError::from_os(c.code)) << made.error().message();
  }
}

}  // namespace
}  // namespace platform::os

#include "platform/os/program_search_windows.hpp"

#include "platform/os/file.hpp"
#include "platform/os/scoped_env_test_support.hpp"
#include "platform/os/temp_dir.hpp"

#include <gtest/gtest.h>

namespace platform::os {
namespace {

using Path = std::filesystem::path;

// Folders searched in this order, named after what they stand for.
class OsProgramSearch : public ::testing::Test {
 protected:
  void SetUp() override {
    auto dir = TempDir::create();
    ASSERT_TRUE(dir) << dir.error().message();
    temp_.emplace(std::move(*dir));
    for (const char* name : {"system", "first", "second"}) {
      directories_.push_back(temp_->path() / name);
      std::filesystem::create_directory(directories_.back());
    }
    std::filesystem::create_directory(in("first/sub.d"));
    for (const char* file :
         {"system/both.exe", "first/both.exe", "first/tool.exe", "second/tool.exe",
          "second/later.exe", "first/tool.com", "first/script.cmd", "first/bare",
          "second/folder.exe", "first/sub.d/tool.exe"}) {
      ASSERT_TRUE(File::create(in(file)));
    }
    std::filesystem::create_directory(in("first/folder.exe"));
  }

  Path in(const char* relative) const { return (temp_->path() / relative).make_preferred(); }

  std::optional<TempDir> temp_;
  std::vector<Path> directories_;
};

TEST_F(OsProgramSearch, FindsABareNameInTheFirstFolderThatHoldsItAsAFile) {
  const struct {
    const wchar_t* program;
    std::optional<Path> found;
  } cases[] = {
      {L"both", in("system/both.exe")},
      {L"tool", in("first/tool.exe")},
      {L"later", in("second/later.exe")},
      // A name with an extension is looked for as it is, whichever the extension.
      {L"tool.exe", in("first/tool.exe")},
      {L"tool.com", in("first/tool.com")},
      {L"script.cmd", in("first/script.cmd")},
      // Without one, only the ".exe" file counts.
      {L"bare", std::nullopt},
      // A folder is no program.
      {L"folder", in("second/folder.exe")},
      {L"missing", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Path(c.program).string());
    EXPECT_EQ(find_program(c.program, directories_), c.found);
  }
}

// Whatever the folders to search hold.
TEST_F(OsProgramSearch, TakesANameWithAFolderOrDriveAsItIs) {
  const Path with_slashes = temp_->path().wstring() + L"/second/tool.exe";
  const struct {
    Path program;
    std::optional<Path> found;
  } cases[] = {
      {in("second/tool"), in("second/tool.exe")},
      {with_slashes, with_slashes},
      // The extension is the file name's, not a folder's.
      {in("first/sub.d/tool"), in("first/sub.d/tool.exe")},
      {in("first/bare"), std::nullopt},
      {in("first/folder"), std::nullopt},
      {in("third/tool"), std::nullopt},
      {L"C:no such tool", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.program.string());
    EXPECT_EQ(find_program(c.program.native(), directories_), c.found);
  }
}

// The system folder is where Windows keeps cmd.exe; empty and relative entries of PATH would
// name the current directory or folders below it.
TEST(OsProgramDirectories, AreTheSystemFolderThenTheAbsoluteDirectoriesOfPath) {
  ScopedEnv env;
  env.set("PATH", R"(C:\one;;relative;.;\\server\share\bin;C:two;\rooted;D:\three\;)");
  const std::vector<Path> directories = program_directories();
  ASSERT_FALSE(directories.empty());
  std::error_code error;
  EXPECT_TRUE(std::filesystem::is_regular_file(directories.front() / "cmd.exe", error));
  EXPECT_EQ(std::vector<Path>(directories.begin() + 1, directories.end()),
            (std::vector<Path>{R"(C:\one)", R"(\\server\share\bin)", R"(D:\three\)"}));
}

TEST(OsProgramDirectories, AreTheSystemFolderAloneWithoutPath) {
  ScopedEnv env;
  env.set("PATH", std::nullopt);
  EXPECT_EQ(program_directories().size(), 1u);
}

}  // namespace
}  // namespace platform::os

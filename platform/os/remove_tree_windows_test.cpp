#include "platform/os/remove_tree.hpp"

#include <windows.h>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/os/path_text.hpp"
#include "platform/os/platform_test_support.hpp"
#include "platform/os/temp_dir.hpp"
#include "platform/os/wide_text_windows.hpp"

#include <gtest/gtest.h>

namespace platform::os {
namespace {

// Wine names the host's path of a file; Windows has no host.
std::optional<std::string> host_path(const std::filesystem::path& path) {
  using UnixFileName = char*(CDECL*)(const wchar_t*);
  // A function pointer of no signature, which may be cast to any other.
  const auto found = reinterpret_cast<void (*)()>(
      GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name"));
  const auto unix_file_name = reinterpret_cast<UnixFileName>(found);
  if (unix_file_name == nullptr)
    return std::nullopt;
  char* name = unix_file_name(path.c_str());
  if (name == nullptr)
    return std::nullopt;
  std::string result(name);
  HeapFree(GetProcessHeap(), 0, name);
  return result;
}

bool is_present(const std::filesystem::path& path) {
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Wine starts the host's programs too, but gives no handle to wait on: the caller waits for what
// the program does.
void start_on_host(const std::string& program, const std::vector<std::string>& args) {
  std::wstring line = L"Z:\\bin\\" + to_wide(program);
  for (const std::string& arg : args)
    line += L" \"" + to_wide(arg) + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  ASSERT_TRUE(CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                             &startup, &process))
      << GetLastError();
}

// Without a bound of its own: the test's time limit ends a wait for a program that failed.
void wait_until_present(const std::filesystem::path& path, bool present) {
  while (is_present(path) != present)
    Sleep(10);
}

// A symbolic link that a host's program made: Wine makes none of its own (CreateSymbolicLinkW
// succeeds without making one, and junctions are not supported).
bool make_host_link(const std::filesystem::path& link, const std::filesystem::path& target) {
  const auto host_target = host_path(target);
  const auto host_folder = host_path(link.parent_path());
  if (!host_target || !host_folder)
    return false;
  start_on_host("ln", {"-s", *host_target, *host_folder + "/" + path_to_text(link.filename())});
  if (::testing::Test::HasFatalFailure())
    return false;
  wait_until_present(link, true);
  return true;
}

bool make_windows_link(const std::filesystem::path& link, const std::filesystem::path& target) {
  const DWORD kind =
      std::filesystem::is_directory(target) ? SYMBOLIC_LINK_FLAG_DIRECTORY : DWORD{0};
  return CreateSymbolicLinkW(link.c_str(), target.c_str(),
                             kind | SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE);
}

enum class Target { Folder, File, ReadOnlyFile };

struct LinkCase {
  const char* name;
  bool (*make)(const std::filesystem::path& link, const std::filesystem::path& target);
  Target target;
  // Whether the link goes too: Wine opens what a host's link points to, and would remove that in
  // the link's place.
  bool removable;
};

void PrintTo(const LinkCase& c, std::ostream* out) {
  *out << c.name;
}

class OsRemoveTreeLinks : public ::testing::TestWithParam<LinkCase> {};

// A link that the editor leaves in the edit folder goes with it where the system lets it; what it
// points to stays as it was, read-only attribute included.
TEST_P(OsRemoveTreeLinks, RemovesTheLinkButNotWhatItPointsTo) {
  const LinkCase& c = GetParam();
  auto base = TempDir::create();
  ASSERT_TRUE(base) << base.error().message();
  const std::filesystem::path folder = base->path() / "folder";
  const std::filesystem::path file = folder / "file";
  const std::filesystem::path read_only = base->path() / "read-only";
  std::filesystem::create_directory(folder);
  std::ofstream(file) << "w";
  std::ofstream(read_only) << "r";
  ASSERT_TRUE(SetFileAttributesW(read_only.c_str(), FILE_ATTRIBUTE_READONLY));
  const std::filesystem::path tree = base->path() / "tree";
  std::filesystem::create_directories(tree / "inner");
  std::ofstream(tree / "inner" / "file") << "f";
  const std::filesystem::path link = tree / "inner" / "link";
  const std::filesystem::path target = c.target == Target::Folder ? folder
                                       : c.target == Target::File ? file
                                                                  : read_only;
  if (!c.make(link, target) || !is_present(link))
    GTEST_SKIP() << "this system makes no such link";

  remove_tree(tree);

  EXPECT_EQ(testing::file_text(file), "w");
  EXPECT_EQ(testing::file_text(read_only), "r");
  EXPECT_TRUE(GetFileAttributesW(read_only.c_str()) & FILE_ATTRIBUTE_READONLY);
  if (c.removable) {
    EXPECT_FALSE(is_present(tree));
  } else {
    EXPECT_TRUE(is_present(link));
    EXPECT_FALSE(is_present(tree / "inner" / "file"));
    start_on_host("rm", {*host_path(link)});
    wait_until_present(link, false);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, OsRemoveTreeLinks,
    ::testing::Values(LinkCase{"WindowsLinkToFolder", make_windows_link, Target::Folder, true},
                      LinkCase{"WindowsLinkToFile", make_windows_link, Target::ReadOnlyFile, true},
                      LinkCase{"HostLinkToFolder", make_host_link, Target::Folder, false},
                      LinkCase{"HostLinkToFile", make_host_link, Target::File, false},
                      LinkCase{"HostLinkToReadOnlyFile", make_host_link, Target::ReadOnlyFile,
                               false}),
    [](const ::testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.name); });

TEST(OsRemoveTree, RemovesReadOnlyFilesAndFolders) {
  auto base = TempDir::create();
  ASSERT_TRUE(base) << base.error().message();
  const std::filesystem::path tree = base->path() / "tree";
  std::filesystem::create_directories(tree / "sealed");
  for (const char* name : {"sealed/file", "file"}) {
    std::ofstream(tree / name) << "x";
  }
  for (const char* name : {"sealed/file", "file", "sealed"}) {
    ASSERT_TRUE(SetFileAttributesW((tree / name).c_str(), FILE_ATTRIBUTE_READONLY)) << name;
  }

  remove_tree(tree);

  EXPECT_FALSE(is_present(tree));
}

}  // namespace
}  // namespace platform::os

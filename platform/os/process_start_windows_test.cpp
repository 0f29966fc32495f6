#include "platform/os/process_start.hpp"

#include <windows.h>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <io.h>
#include <string_view>

#include "platform/os/child_process_windows_test_support.hpp"
#include "platform/os/current_directory_test_support.hpp"
#include "platform/os/process.hpp"
#include "platform/os/standard_output.hpp"
#include "platform/os/temp_dir.hpp"

#include <gtest/gtest.h>

namespace platform::os {
namespace {

// The child's part: standard output opened on NUL, a character device like a console, made ready
// as kelvo makes it, given a line, then moved to a pipe under the stream. A line that the stream
// still holds goes out into the pipe when it is flushed; one written at once went to NUL.
int print_a_line_then_move_to_a_pipe() {
  if (std::freopen("NUL", "wb", stdout) == nullptr)
    return 2;
  prepare_standard_streams();
  print_standard_output("held\n");
  int pipe_ends[2];
  if (_pipe(pipe_ends, 4096, _O_BINARY) != 0 || _dup2(pipe_ends[1], _fileno(stdout)) != 0)
    return 3;
  if (!check_standard_output())
    return 4;
  // With no writer left, the read ends at the pipe's end rather than wait.
  _close(pipe_ends[1]);
  _close(_fileno(stdout));
  char piped[16];
  const int got = _read(pipe_ends[0], piped, sizeof piped);
  return got > 0 && std::string_view(piped, static_cast<std::size_t>(got)) == "held\n" ? 0 : 5;
}
const testing::ChildPart line_printing_child("print-a-line", print_a_line_then_move_to_a_pipe);

TEST(OsProcessStart, StandardOutputHoldsWholeLinesForACharacterDevice) {
  const auto status = run_and_wait(testing::child_command("print-a-line"));
  ASSERT_TRUE(status) << status.error().message();
  EXPECT_EQ(status->code, 0);
}

// Whether the name loads a library; one that loaded is released again.
bool loads(const wchar_t* name) {
  const HMODULE library = LoadLibraryW(name);
  if (library == nullptr)
    return false;
  FreeLibrary(library);
  return true;
}

enum PlantedLibraryEnd : int {
  kOnlyTheSystemFolderSearched = 0,
  kNotPlanted,
  kWorkingFolderNotSearchedBefore,
  kWorkingFolderSearchedAfter,
  kFullPathOrSystemLibraryLost,
};

// The child's part, since the limit holds for the rest of the process: a system library copied
// under a name of its own into the working folder loads from there until the search is limited,
// and then by its full path only.
int load_a_planted_library() {
  constexpr const wchar_t* kPlantedName = L"kelvo_planted.dll";
  auto folder = TempDir::create();
  wchar_t system_folder[MAX_PATH];
  if (!folder || GetSystemDirectoryW(system_folder, MAX_PATH) == 0)
    return kNotPlanted;
  const std::filesystem::path planted = folder->path() / kPlantedName;
  std::error_code error;
  std::filesystem::copy_file(std::filesystem::path(system_folder) / "version.dll", planted, error);
  if (error)
    return kNotPlanted;
  const ScopedCurrentDirectory in_folder(folder->path());
  if (!loads(kPlantedName))
    return kWorkingFolderNotSearchedBefore;

  limit_library_search_to_system_folder();

  if (loads(kPlantedName))
    return kWorkingFolderSearchedAfter;
  if (!loads(planted.c_str()) || !loads(L"version.dll"))
    return kFullPathOrSystemLibraryLost;
  return kOnlyTheSystemFolderSearched;
}
const testing::ChildPart planted_library_child("load-a-planted-library", load_a_planted_library);

TEST(OsProcessStart, LibrariesLoadFromTheSystemFolderOnlyOnceLimited) {
  const auto status = run_and_wait(testing::child_command("load-a-planted-library"));
  ASSERT_TRUE(status) << status.error().message();
  EXPECT_EQ(status->code, kOnlyTheSystemFolderSearched);
}

}  // namespace
}  // namespace platform::os

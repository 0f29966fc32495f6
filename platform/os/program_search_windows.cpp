#include "platform/os/program_search_windows.hpp"

#include <windows.h>
#include <algorithm>

#include "platform/os/environment.hpp"
#include "platform/os/filled_wide_text_windows.hpp"
#include "platform/os/wide_text_windows.hpp"

namespace platform::os {
namespace {

std::optional<std::filesystem::path> system_folder() {
  auto folder = filled_wide_text(
      [](DWORD size, wchar_t* buffer) { return GetSystemDirectoryW(buffer, size); });
  if (!folder)
    return std::nullopt;
  return std::filesystem::path(std::move(*folder));
}

// The path when it names a regular file: a folder or anything else is no program.
std::optional<std::filesystem::path> regular_file(std::filesystem::path path) {
  std::error_code unreadable;
  if (std::filesystem::is_regular_file(path, unreadable))
    return path;
  return std::nullopt;
}

// "C:\dir" or "\\server\share\dir": neither relative to the current directory nor to the
// current drive.
bool is_absolute(std::wstring_view directory) {
  const auto separator = [](wchar_t c) { return c == L'\\' || c == L'/'; };
  const auto letter = [](wchar_t c) {
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
  };
  const bool on_a_drive = directory.size() >= 3 && letter(directory[0]) && directory[1] == L':' &&
                          separator(directory[2]);
  const bool on_a_share =
      directory.size() >= 2 && separator(directory[0]) && separator(directory[1]);
  return on_a_drive || on_a_share;
}

}  // namespace

std::optional<std::filesystem::path> find_program(
    std::wstring_view program, std::span<const std::filesystem::path> directories) {
  std::filesystem::path name(program);
  if (!name.has_extension())
    name += L".exe";
  if (program.find_first_of(L"\\/:") != std::wstring_view::npos)
    return regular_file(std::move(name));
  for (const std::filesystem::path& directory : directories) {
    if (auto found = regular_file(directory / name))
      return found;
  }
  return std::nullopt;
}

std::vector<std::filesystem::path> program_directories() {
  std::vector<std::filesystem::path> directories;
  if (auto system = system_folder())
    directories.push_back(std::move(*system));
  const std::wstring search_path = to_wide(environment_variable("PATH").value_or(""));
  std::wstring_view rest = search_path;
  while (!rest.empty()) {
    const std::size_t end = std::min(rest.find(L';'), rest.size());
    const std::wstring_view directory = rest.substr(0, end);
    if (is_absolute(directory))
      directories.emplace_back(directory);
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  return directories;
}

}  // namespace platform::os

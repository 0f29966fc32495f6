#include <windows.h>
#include <string_view>
#include <vector>

#include "platform/os/final_path_windows.hpp"
#include "platform/os/remove_tree.hpp"

namespace platform::os {
namespace {

struct Entry {
  std::filesystem::path path;
  // As the folder lists them: a link's own, not those of what it points to.
  DWORD attributes = 0;

  bool is_directory() const { return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }
  // Symbolic links and junctions.
  bool is_link() const { return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0; }
  bool is_read_only() const { return (attributes & FILE_ATTRIBUTE_READONLY) != 0; }
};

// Read whole before anything in the folder is removed, which could upset the listing.
std::vector<Entry> entries_of(const std::filesystem::path& folder) {
  std::vector<Entry> entries;
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileW((folder / L"*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE)
    return entries;
  do {
    const std::wstring_view name = found.cFileName;
    if (name != L"." && name != L"..")
      entries.push_back({folder / name, found.dwFileAttributes});
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return entries;
}

// Whether the system opens the entry itself, a link as the link. Wine opens what a host's
// symbolic link points to, and removes that when asked to remove the link: such a link stays.
bool opens_itself(const Entry& entry) {
  const auto opened = final_path(entry.path, FinalLink::Keep);
  const auto folder = final_path(entry.path.parent_path(), FinalLink::Follow);
  return opened && folder && *opened == *folder / entry.path.filename();
}

bool remove_alone(const Entry& entry) {
  return entry.is_directory() ? RemoveDirectoryW(entry.path.c_str())
                              : DeleteFileW(entry.path.c_str());
}

void remove_entry(const Entry& entry) {
  if (!opens_itself(entry))
    return;
  if (entry.is_directory() && !entry.is_link()) {
    for (const Entry& inner : entries_of(entry.path))
      remove_entry(inner);
  }
  if (remove_alone(entry) || !entry.is_read_only() || entry.is_link())
    return;
  // The system keeps a read-only entry until it loses the attribute, which is not asked of a link:
  // the change could reach what it points to.
  if (SetFileAttributesW(entry.path.c_str(), FILE_ATTRIBUTE_NORMAL))
    remove_alone(entry);
}

}  // namespace

void remove_tree(const std::filesystem::path& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES)
    remove_entry({path, attributes});
}

}  // namespace platform::os

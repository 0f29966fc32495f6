#pragma once

// What tests need to know about the platform they run on: the system's numbers of the errors
// they provoke or build, and system text (see utf16.hpp) that is not valid Unicode.
// A test about the context of an error, not about the system's wording, compares with the
// system's own text, IoError::from_os(code).message(): the wording differs between systems.

#include <filesystem>
#include <string>
#include <string_view>

#ifdef _WIN32
#include <windows.h>
#include <winsock2.h>
#else
#include <cerrno>
#endif

#include "platform/os/file.hpp"

namespace platform::os::testing {

#ifdef _WIN32
inline constexpr int kNotFound = ERROR_FILE_NOT_FOUND;
inline constexpr int kBrokenPipe = ERROR_BROKEN_PIPE;
inline constexpr int kConnectionReset = WSAECONNRESET;
inline constexpr int kAlreadyExists = ERROR_ALREADY_EXISTS;
// Opening a directory as a file; opening the empty path, which names no folder.
inline constexpr int kDirectoryOpened = ERROR_ACCESS_DENIED;
inline constexpr int kEmptyPath = ERROR_PATH_NOT_FOUND;
inline constexpr int kNotADirectory = ERROR_DIRECTORY;
inline constexpr int kDiskFull = ERROR_DISK_FULL;
// A device that takes no data: the host's /dev/full, which Wine shows on drive Z.
inline constexpr const char* kFullDevice = "Z:\\dev\\full";
// An unpaired surrogate (U+D800) keeps the three bytes its code point would have.
inline constexpr std::string_view kNotUnicode = "\xED\xA0\x80";
#else
inline constexpr int kNotFound = ENOENT;
inline constexpr int kBrokenPipe = EPIPE;
inline constexpr int kConnectionReset = ECONNRESET;
inline constexpr int kAlreadyExists = EEXIST;
inline constexpr int kDirectoryOpened = EISDIR;
inline constexpr int kEmptyPath = ENOENT;
inline constexpr int kNotADirectory = ENOTDIR;
inline constexpr int kDiskFull = ENOSPC;
// A device that takes no data.
inline constexpr const char* kFullDevice = "/dev/full";
// A byte that begins no UTF-8 sequence.
inline constexpr std::string_view kNotUnicode = "\xFF";
#endif

// The whole text of a file that a test's program wrote, or what kept it from being read.
inline std::string file_text(const std::filesystem::path& path) {
  auto file = File::open_read_only(path);
  if (!file)
    return "(not opened: " + file.error().message() + ")";
  auto text = file->read_to_end();
  return text ? *text : "(not read: " + text.error().message() + ")";
}

}  // namespace platform::os::testing

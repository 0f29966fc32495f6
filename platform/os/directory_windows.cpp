#include <windows.h>

#include "platform/os/directory.hpp"

namespace platform::os {

namespace {

Unexpected<IoError> last_error() {
  return Unexpected{IoError::from_os(static_cast<int>(GetLastError()))};
}

}  // namespace

Expected<void, IoError> create_directory(const std::filesystem::path& path) {
  if (!CreateDirectoryW(path.c_str(), nullptr)) {
    return last_error();
  }
  return {};
}

Expected<std::filesystem::path, IoError> canonical_path(const std::filesystem::path& path) {
  // Opening a directory needs backup semantics; no access right is asked for.
  const HANDLE file =
      CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    return last_error();
  }
  std::wstring final_path(MAX_PATH, L'\0');
  while (true) {
    const DWORD length = GetFinalPathNameByHandleW(
        file, final_path.data(), static_cast<DWORD>(final_path.size()), VOLUME_NAME_DOS);
    if (length == 0) {
      auto error = last_error();
      CloseHandle(file);
      return error;
    }
    if (length < final_path.size()) {
      final_path.resize(length);
      break;
    }
    // Too small: `length` is the size needed, terminator included.
    final_path.resize(length);
  }
  CloseHandle(file);
  return std::filesystem::path(std::move(final_path));
}

}  // namespace platform::os

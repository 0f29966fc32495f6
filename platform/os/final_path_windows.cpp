#include "platform/os/final_path_windows.hpp"

#include <windows.h>

#include "platform/os/filled_wide_text_windows.hpp"
#include "platform/os/os_error.hpp"
#include "platform/os/owned_handle_windows.hpp"

namespace platform::os {

Expected<std::filesystem::path, IoError> final_path(const std::filesystem::path& path,
                                                    FinalLink link) {
  // Opening a directory needs backup semantics; no access right is asked for.
  const DWORD flags = FILE_FLAG_BACKUP_SEMANTICS |
                      (link == FinalLink::Keep ? FILE_FLAG_OPEN_REPARSE_POINT : DWORD{0});
  const HANDLE file =
      CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                  OPEN_EXISTING, flags, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    return Unexpected{last_os_error()};
  }
  const OwnedHandle owner(file);
  auto text = filled_wide_text([file](DWORD size, wchar_t* buffer) {
    return GetFinalPathNameByHandleW(file, buffer, size, VOLUME_NAME_DOS);
  });
  if (!text)
    return Unexpected{std::move(text).error()};
  return std::filesystem::path(std::move(*text));
}

}  // namespace platform::os

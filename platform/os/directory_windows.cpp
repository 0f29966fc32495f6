#include <windows.h>

#include "platform/os/directory.hpp"
#include "platform/os/filled_wide_text_windows.hpp"
#include "platform/os/final_path_windows.hpp"
#include "platform/os/os_error.hpp"

namespace platform::os {

Expected<void, IoError> create_directory(const std::filesystem::path& path) {
  if (!CreateDirectoryW(path.c_str(), nullptr)) {
    return Unexpected{last_os_error()};
  }
  return {};
}

Expected<std::filesystem::path, IoError> canonical_path(const std::filesystem::path& path) {
  return final_path(path, FinalLink::Follow);
}

Expected<std::filesystem::path, IoError> current_directory() {
  auto text = filled_wide_text(&GetCurrentDirectoryW);
  if (!text)
    return Unexpected{std::move(text).error()};
  return std::filesystem::path(std::move(*text));
}

}  // namespace platform::os

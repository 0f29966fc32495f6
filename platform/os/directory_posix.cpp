#include <sys/stat.h>
#include <system_error>

#include "platform/os/directory.hpp"
#include "platform/os/os_error.hpp"

namespace platform::os {

Expected<void, IoError> create_directory(const std::filesystem::path& path) {
  if (::mkdir(path.c_str(), 0777) != 0) {
    return Unexpected{last_os_error()};
  }
  return {};
}

Expected<std::filesystem::path, IoError> canonical_path(const std::filesystem::path& path) {
  std::error_code error;
  std::filesystem::path canonical = std::filesystem::canonical(path, error);
  if (error) {
    return Unexpected{IoError::from_error_code(error)};
  }
  return canonical;
}

Expected<std::filesystem::path, IoError> current_directory() {
  std::error_code error;
  std::filesystem::path current = std::filesystem::current_path(error);
  if (error) {
    return Unexpected{IoError::from_error_code(error)};
  }
  return current;
}

}  // namespace platform::os

#include <stdlib.h>
#include <string>
#include <system_error>

#include "platform/os/os_error.hpp"
#include "platform/os/temp_dir.hpp"

namespace platform::os {

Expected<TempDir, IoError> TempDir::create() {
  std::error_code error;
  std::filesystem::path base = std::filesystem::temp_directory_path(error);
  if (error) {
    return Unexpected{IoError::from_error_code(error)};
  }
  std::string pattern = (base / "kelvo-XXXXXX").native();
  // mkdtemp creates the directory with mode 0700.
  if (::mkdtemp(pattern.data()) == nullptr) {
    return Unexpected{last_os_error()};
  }
  return TempDir(std::filesystem::path(pattern));
}

}  // namespace platform::os

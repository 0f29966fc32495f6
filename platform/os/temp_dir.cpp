#include "platform/os/temp_dir.hpp"

#include <system_error>

namespace platform::os {

TempDir::~TempDir() {
  if (!path_.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
}

}  // namespace platform::os

#include <system_error>

#include "platform/os/remove_tree.hpp"

namespace platform::os {

// libstdc++ opens every directory of the tree without following a symbolic link and unlinks a
// link itself; read-only files go, since unlinking asks for the right to write their folder.
void remove_tree(const std::filesystem::path& path) {
  std::error_code ignored;
  std::filesystem::remove_all(path, ignored);
}

}  // namespace platform::os

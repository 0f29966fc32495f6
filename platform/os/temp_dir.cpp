#include "platform/os/temp_dir.hpp"

#include "platform/os/remove_tree.hpp"

namespace platform::os {

TempDir::~TempDir() {
  if (!path_.empty())
    remove_tree(path_);
}

}  // namespace platform::os

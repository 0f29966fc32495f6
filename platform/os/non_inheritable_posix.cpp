#include <fcntl.h>

#include "platform/os/non_inheritable.hpp"
#include "platform/os/os_error.hpp"

namespace platform::os {

Expected<void, IoError> make_non_inheritable(std::intptr_t native_handle) {
  const int fd = static_cast<int>(native_handle);
  const int flags = ::fcntl(fd, F_GETFD);
  if (flags < 0 || ::fcntl(fd, F_SETFD, flags | FD_CLOEXEC) < 0)
    return Unexpected{last_os_error()};
  return {};
}

}  // namespace platform::os

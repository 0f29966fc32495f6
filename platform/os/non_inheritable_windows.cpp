#include <windows.h>

#include "platform/os/non_inheritable.hpp"
#include "platform/os/os_error.hpp"

namespace platform::os {

// Sockets are handles too.
Expected<void, IoError> make_non_inheritable(std::intptr_t native_handle) {
  if (!SetHandleInformation(reinterpret_cast<HANDLE>(native_handle), HANDLE_FLAG_INHERIT, 0))
    return Unexpected{last_os_error()};
  return {};
}

}  // namespace platform::os

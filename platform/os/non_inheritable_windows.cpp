#include <windows.h>

#include "platform/os/non_inheritable.hpp"

namespace platform::os {

// Sockets are handles too.
Expected<void, IoError> make_non_inheritable(std::intptr_t native_handle) {
  if (!SetHandleInformation(reinterpret_cast<HANDLE>(native_handle), HANDLE_FLAG_INHERIT, 0))
    return Unexpected{IoError::from_os(static_cast<int>(GetLastError()))};
  return {};
}

}  // namespace platform::os

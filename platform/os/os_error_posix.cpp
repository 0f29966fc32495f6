#include <cerrno>
#include <cstring>

#include "platform/os/os_error.hpp"

namespace platform {

IoErrorKind os_error_kind(int code) {
  return errno_kind(code);
}

IoError last_os_error() {
  return IoError::from_os(errno);
}

std::string os_error_message(int code) {
  char buffer[256];
  // The GNU strerror_r returns the text, which may or may not live in `buffer`.
  return strerror_r(code, buffer, sizeof buffer);
}

IoError io_error_from_errno(int code) {
  return IoError::from_os(code);
}

void clear_c_library_error() {
  errno = 0;
}

IoError c_library_error() {
  return io_error_from_errno(errno != 0 ? errno : EIO);
}

}  // namespace platform

#pragma once

// What the operating system tells about its own error codes (IoError::from_os takes errno values
// on POSIX, Win32 and Winsock error codes on Windows), and about the C library's errno values.

#include <string>

#include "platform/os/io_error.hpp"

namespace platform {

IoErrorKind os_error_kind(int code);

// The kind of an errno value of the C library.
IoErrorKind errno_kind(int code);

// An errno value of the C library (a failed stream write, say) as an I/O error; on POSIX the
// same as IoError::from_os.
IoError io_error_from_errno(int code);

// The system's text for the code, without the number.
std::string os_error_message(int code);

}  // namespace platform

#pragma once

// What the operating system tells about its own error codes (IoError::from_os takes errno values
// on POSIX, Win32 and Winsock error codes on Windows), and about the C library's errno values.

#include <string>

#include "platform/os/io_error.hpp"

namespace platform {

IoErrorKind os_error_kind(int code);

// The system's last error as an I/O error: errno on POSIX, GetLastError() on Windows. Called at
// once after the failed call, before any other that may overwrite it.
IoError last_os_error();

// The kind of an errno value of the C library.
IoErrorKind errno_kind(int code);

// An errno value of the C library (a failed stream write, say) as an I/O error; on POSIX the
// same as IoError::from_os.
IoError io_error_from_errno(int code);

// Forgets the C library's last error, before a call whose failure c_library_error() then reads.
void clear_c_library_error();

// The error of the C library's call that failed since clear_c_library_error(): on Windows the
// system's own error where the library kept it beside errno, else what errno says; EIO stands in
// when the call set neither.
IoError c_library_error();

// The system's text for the code, without the number.
std::string os_error_message(int code);

}  // namespace platform

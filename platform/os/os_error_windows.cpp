#include <windows.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fmt/format.h>
#include <memory>

#include "platform/os/os_error.hpp"
#include "platform/os/wide_text_windows.hpp"

namespace platform {

IoErrorKind os_error_kind(int code) {
  switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return IoErrorKind::NotFound;
    case ERROR_ACCESS_DENIED:
    case WSAEACCES:
      return IoErrorKind::PermissionDenied;
    case WSAECONNREFUSED:
      return IoErrorKind::ConnectionRefused;
    case WSAECONNRESET:
      return IoErrorKind::ConnectionReset;
    case WSAECONNABORTED:
      return IoErrorKind::ConnectionAborted;
    case WSAENOTCONN:
      return IoErrorKind::NotConnected;
    case WSAEADDRINUSE:
      return IoErrorKind::AddrInUse;
    case WSAEADDRNOTAVAIL:
      return IoErrorKind::AddrNotAvailable;
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:
      return IoErrorKind::BrokenPipe;
    case ERROR_ALREADY_EXISTS:
    case ERROR_FILE_EXISTS:
      return IoErrorKind::AlreadyExists;
    case WSAEWOULDBLOCK:
      return IoErrorKind::WouldBlock;
    case ERROR_INVALID_PARAMETER:
    case WSAEINVAL:
      return IoErrorKind::InvalidInput;
    case ERROR_TIMEOUT:
    case ERROR_SEM_TIMEOUT:
    case WAIT_TIMEOUT:
    case WSAETIMEDOUT:
      return IoErrorKind::TimedOut;
    case WSAEINTR:
      return IoErrorKind::Interrupted;
    case ERROR_CALL_NOT_IMPLEMENTED:
    case ERROR_NOT_SUPPORTED:
      return IoErrorKind::Unsupported;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return IoErrorKind::OutOfMemory;
    default:
      return IoErrorKind::Other;
  }
}

IoError last_os_error() {
  return IoError::from_os(static_cast<int>(GetLastError()));
}

std::string os_error_message(int code) {
  wchar_t* text = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_ALLOCATE_BUFFER,
      nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  const std::unique_ptr<wchar_t, decltype(&LocalFree)> owner(text, &LocalFree);
  if (length == 0) {
    return fmt::format("OS Error {} (FormatMessageW() returned error {})", code, GetLastError());
  }
  // The system ends its texts with a line break, which is no part of the message.
  std::wstring_view message(text, length);
  while (!message.empty() &&
         std::wstring_view(L" \t\r\n").find(message.back()) != std::wstring_view::npos) {
    message.remove_suffix(1);
  }
  return utf16::to_utf8_lossy(os::as_units(message));
}

IoError io_error_from_errno(int code) {
  // The C library's numbers are not the system's; keep its text and what it means.
  return IoError::custom(errno_kind(code), std::strerror(code));
}

void clear_c_library_error() {
  errno = 0;
  _doserrno = 0;
}

IoError c_library_error() {
  if (_doserrno != 0)
    return IoError::from_os(static_cast<int>(_doserrno));
  return io_error_from_errno(errno != 0 ? errno : EIO);
}

}  // namespace platform

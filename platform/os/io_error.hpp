#pragma once

// An I/O error value: an operating-system error number or a custom message, each with a kind.

#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace platform::debug {
class Formatter;
}

namespace platform {

enum class IoErrorKind {
  NotFound,
  PermissionDenied,
  ConnectionRefused,
  ConnectionReset,
  ConnectionAborted,
  NotConnected,
  AddrInUse,
  AddrNotAvailable,
  BrokenPipe,
  AlreadyExists,
  WouldBlock,
  InvalidInput,
  InvalidData,
  TimedOut,
  WriteZero,
  Interrupted,
  Unsupported,
  UnexpectedEof,
  OutOfMemory,
  IsADirectory,
  Other,
};

std::string_view io_error_kind_name(IoErrorKind kind);

class IoError {
 public:
  // An error of the operating system by its number: errno on POSIX, a Win32 or Winsock error code
  // on Windows.
  static IoError from_os(int code);
  // The system's error where the code carries one: the system category, and on POSIX the generic
  // one too, whose errno values are the system's. On Windows errno is the C library's number, not
  // the system's: such a code keeps the C library's text, so what can ask the system should.
  static IoError from_error_code(const std::error_code& code);
  // An error of our own with a fixed message.
  static IoError custom(IoErrorKind kind, std::string message);

  IoErrorKind kind() const { return kind_; }
  std::optional<int> os_code() const { return os_code_; }

  // "No such file or directory (os error 2)" for an OS error, the message for a custom one.
  std::string message() const;

  friend bool operator==(const IoError&, const IoError&) = default;

 private:
  IoError(IoErrorKind kind, std::optional<int> os_code, std::string message)
      : kind_(kind), os_code_(os_code), custom_message_(std::move(message)) {}

  IoErrorKind kind_;
  std::optional<int> os_code_;
  std::string custom_message_;
};

// Os { code: 2, kind: NotFound, message: "No such file or directory" } or
// Custom { kind: UnexpectedEof, error: "early eof" }
void debug_fmt(debug::Formatter& f, const IoError& error);

// The system's text for an error code of from_os, followed by " (os error N)".
std::string os_error_text(int code);

}  // namespace platform

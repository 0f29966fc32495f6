#include "platform/os/io_error.hpp"

#include <fmt/format.h>

#include "platform/debug/formatter.hpp"
#include "platform/os/os_error.hpp"

namespace platform {

std::string_view io_error_kind_name(IoErrorKind kind) {
  switch (kind) {
    case IoErrorKind::NotFound:
      return "NotFound";
    case IoErrorKind::PermissionDenied:
      return "PermissionDenied";
    case IoErrorKind::ConnectionRefused:
      return "ConnectionRefused";
    case IoErrorKind::ConnectionReset:
      return "ConnectionReset";
    case IoErrorKind::ConnectionAborted:
      return "ConnectionAborted";
    case IoErrorKind::NotConnected:
      return "NotConnected";
    case IoErrorKind::AddrInUse:
      return "AddrInUse";
    case IoErrorKind::AddrNotAvailable:
      return "AddrNotAvailable";
    case IoErrorKind::BrokenPipe:
      return "BrokenPipe";
    case IoErrorKind::AlreadyExists:
      return "AlreadyExists";
    case IoErrorKind::WouldBlock:
      return "WouldBlock";
    case IoErrorKind::InvalidInput:
      return "InvalidInput";
    case IoErrorKind::InvalidData:
      return "InvalidData";
    case IoErrorKind::TimedOut:
      return "TimedOut";
    case IoErrorKind::WriteZero:
      return "WriteZero";
    case IoErrorKind::Interrupted:
      return "Interrupted";
    case IoErrorKind::Unsupported:
      return "Unsupported";
    case IoErrorKind::UnexpectedEof:
      return "UnexpectedEof";
    case IoErrorKind::OutOfMemory:
      return "OutOfMemory";
    case IoErrorKind::IsADirectory:
      return "IsADirectory";
    case IoErrorKind::Other:
      return "Other";
  }
  return "Other";
}

std::string os_error_text(int code) {
  return fmt::format("{} (os error {})", os_error_message(code), code);
}

IoError IoError::from_os(int code) {
  return IoError(os_error_kind(code), code, {});
}

IoError IoError::from_error_code(const std::error_code& code) {
  if (code.category() == std::system_category()) {
    return from_os(code.value());
  }
  if (code.category() == std::generic_category()) {
    return io_error_from_errno(code.value());
  }
  return custom(IoErrorKind::Other, code.message());
}

IoError IoError::custom(IoErrorKind kind, std::string message) {
  return IoError(kind, std::nullopt, std::move(message));
}

std::string IoError::message() const {
  return os_code_ ? os_error_text(*os_code_) : custom_message_;
}

void debug_fmt(debug::Formatter& f, const IoError& error) {
  const debug::Verbatim kind{io_error_kind_name(error.kind())};
  if (const auto code = error.os_code()) {
    debug::StructBuilder(f, "Os")
        .field("code", std::int64_t{*code})
        .field("kind", kind)
        .field("message", os_error_message(*code))
        .finish();
  } else {
    debug::StructBuilder(f, "Custom").field("kind", kind).field("error", error.message()).finish();
  }
}

}  // namespace platform

#include "platform/os/io_error.hpp"

#include <cerrno>
#include <cstring>
#include <fmt/format.h>

#include "platform/debug/formatter.hpp"

namespace platform {
namespace {

IoErrorKind kind_of_errno(int code) {
  switch (code) {
    case ENOENT:
      return IoErrorKind::NotFound;
    case EACCES:
    case EPERM:
      return IoErrorKind::PermissionDenied;
    case ECONNREFUSED:
      return IoErrorKind::ConnectionRefused;
    case ECONNRESET:
      return IoErrorKind::ConnectionReset;
    case ECONNABORTED:
      return IoErrorKind::ConnectionAborted;
    case ENOTCONN:
      return IoErrorKind::NotConnected;
    case EADDRINUSE:
      return IoErrorKind::AddrInUse;
    case EADDRNOTAVAIL:
      return IoErrorKind::AddrNotAvailable;
    case EPIPE:
      return IoErrorKind::BrokenPipe;
    case EEXIST:
      return IoErrorKind::AlreadyExists;
    case EAGAIN:
      return IoErrorKind::WouldBlock;
    case EINVAL:
      return IoErrorKind::InvalidInput;
    case ETIMEDOUT:
      return IoErrorKind::TimedOut;
    case EINTR:
      return IoErrorKind::Interrupted;
    case ENOSYS:
    case EOPNOTSUPP:
      return IoErrorKind::Unsupported;
    case ENOMEM:
      return IoErrorKind::OutOfMemory;
    case EISDIR:
      return IoErrorKind::IsADirectory;
    default:
      return IoErrorKind::Other;
  }
}

}  // namespace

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
  char buffer[256];
  // The GNU strerror_r returns the text, which may or may not live in `buffer`.
  const char* text = strerror_r(code, buffer, sizeof buffer);
  return fmt::format("{} (os error {})", text, code);
}

IoError IoError::from_os(int code) {
  return IoError(kind_of_errno(code), code, {});
}

IoError IoError::from_error_code(const std::error_code& code) {
  if (code.category() == std::system_category() || code.category() == std::generic_category()) {
    return from_os(code.value());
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
    char buffer[256];
    const std::string_view text = strerror_r(*code, buffer, sizeof buffer);
    debug::StructBuilder(f, "Os")
        .field("code", std::int64_t{*code})
        .field("kind", kind)
        .field("message", text)
        .finish();
  } else {
    debug::StructBuilder(f, "Custom").field("kind", kind).field("error", error.message()).finish();
  }
}

}  // namespace platform

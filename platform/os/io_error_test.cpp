#include "platform/os/io_error.hpp"

#include <cerrno>

#include "platform/debug/formatter.hpp"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(IoError, MessagesAndDebugTexts) {
  const IoError os = IoError::from_os(ENOENT);
  EXPECT_EQ(os.kind(), IoErrorKind::NotFound);
  EXPECT_EQ(os.message(), "No such file or directory (os error 2)");
  EXPECT_EQ(debug::to_debug(os),
            R"(Os { code: 2, kind: NotFound, message: "No such file or directory" })");

  const IoError custom = IoError::custom(IoErrorKind::UnexpectedEof, "early eof");
  EXPECT_EQ(custom.message(), "early eof");
  EXPECT_EQ(debug::to_debug(custom), R"(Custom { kind: UnexpectedEof, error: "early eof" })");
}

TEST(IoError, SystemErrorCodesKeepTheirNumber) {
  const IoError error =
      IoError::from_error_code(std::make_error_code(std::errc::connection_refused));
  EXPECT_EQ(error.kind(), IoErrorKind::ConnectionRefused);
  EXPECT_EQ(error.os_code(), ECONNREFUSED);
}

}  // namespace
}  // namespace platform

#include "platform/os/io_error.hpp"

#include "platform/debug/formatter.hpp"
#include "platform/os/platform_test_support.hpp"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(OsIoError, MessagesAndDebugTexts) {
  const IoError os = IoError::from_os(os::testing::kNotFound);
  EXPECT_EQ(os.kind(), IoErrorKind::NotFound);
  const std::string message = os.message();
  const std::string number = " (os error 2)";
  ASSERT_TRUE(message.ends_with(number)) << message;
  const std::string text = message.substr(0, message.size() - number.size());
#ifdef _WIN32
  // The wording is the system's own, without the line break that ends it there.
  EXPECT_FALSE(text.empty());
  EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos) << text;
#else
  EXPECT_EQ(text, "No such file or directory");
#endif
  EXPECT_EQ(debug::to_debug(os),
            "Os { code: 2, kind: NotFound, message: " + debug::quote(text) + " }");

  const IoError custom = IoError::custom(IoErrorKind::UnexpectedEof, "early eof");
  EXPECT_EQ(custom.message(), "early eof");
  EXPECT_EQ(debug::to_debug(custom), R"(Custom { kind: UnexpectedEof, error: "early eof" })");
}

TEST(OsIoError, SystemErrorCodesKeepTheirNumber) {
#ifdef _WIN32
  // Winsock's errors come in the system's category.
  const std::error_code code(WSAECONNREFUSED, std::system_category());
#else
  const std::error_code code = std::make_error_code(std::errc::connection_refused);
#endif
  const IoError error = IoError::from_error_code(code);
  EXPECT_EQ(error.kind(), IoErrorKind::ConnectionRefused);
  EXPECT_EQ(error.os_code(), code.value());
}

}  // namespace
}  // namespace platform

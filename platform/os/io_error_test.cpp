#include "platform/os/io_error.hpp"

#include <fmt/format.h>
#include <ios>
#include <optional>

#include "platform/debug/formatter.hpp"
#include "platform/os/os_error.hpp"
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

// What the user reads of an error code: the system's message and number where the code carries
// the system's error, else the code's own message.
TEST(OsIoError, ErrorCodesReadAsTheSystemsErrorWhereTheyCarryOne) {
  const int not_found = os::testing::kNotFound;
  const struct {
    const char* name;
    std::error_code code;
    std::optional<int> os_code;
    IoErrorKind kind;
  } cases[] = {
      {"system", std::error_code(not_found, std::system_category()), not_found,
       IoErrorKind::NotFound},
#ifdef _WIN32
      // The C library's errno is not the system's error there.
      {"generic", std::make_error_code(std::errc::no_such_file_or_directory), std::nullopt,
       IoErrorKind::NotFound},
#else
      {"generic", std::make_error_code(std::errc::no_such_file_or_directory), ENOENT,
       IoErrorKind::NotFound},
#endif
      {"neither", std::make_error_code(std::io_errc::stream), std::nullopt, IoErrorKind::Other},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const IoError error = IoError::from_error_code(c.code);
    EXPECT_EQ(error.os_code(), c.os_code);
    EXPECT_EQ(error.kind(), c.kind);
    const std::string expected =
        c.os_code ? fmt::format("{} (os error {})", os_error_message(*c.os_code), *c.os_code)
                  : c.code.message();
    EXPECT_EQ(error.message(), expected);
  }
}

}  // namespace
}  // namespace platform

#include "platform/os/non_inheritable.hpp"

#include <windows.h>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <winsock2.h>

#include <gtest/gtest.h>

namespace platform::os {
namespace {

bool is_inheritable(HANDLE handle) {
  DWORD flags = 0;
  EXPECT_TRUE(GetHandleInformation(handle, &flags));
  return (flags & HANDLE_FLAG_INHERIT) != 0;
}

// Windows makes sockets inheritable unless told otherwise when they are made.
TEST(OsNonInheritable, KeepsASocketFromStartedPrograms) {
  asio::io_context context;
  asio::ip::tcp::socket socket(context);
  socket.open(asio::ip::tcp::v4());
  const SOCKET native = socket.native_handle();
  const auto handle = reinterpret_cast<HANDLE>(native);
  EXPECT_TRUE(is_inheritable(handle));
  ASSERT_TRUE(make_non_inheritable(static_cast<std::intptr_t>(native)));
  EXPECT_FALSE(is_inheritable(handle));
}

TEST(OsNonInheritable, FailsForAHandleThatIsNotOpen) {
  const HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  ASSERT_TRUE(event);
  CloseHandle(event);
  const auto made = make_non_inheritable(reinterpret_cast<std::intptr_t>(event));
  ASSERT_FALSE(made);
  EXPECT_EQ(made.error().message(), IoError::from_os(ERROR_INVALID_HANDLE).message());
}

}  // namespace
}  // namespace platform::os

#include "platform/os/terminal.hpp"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <unistd.h>
#endif

#include <gtest/gtest.h>

namespace platform::os {
namespace {

TEST(OsTerminal, PipeIsNoTerminal) {
  int fds[2];
#ifdef _WIN32
  ASSERT_EQ(::_pipe(fds, 4096, _O_BINARY), 0);
#else
  ASSERT_EQ(::pipe(fds), 0);
#endif
  EXPECT_FALSE(is_terminal(fds[1]));
  EXPECT_FALSE(takes_control_sequences(fds[1]));
  EXPECT_EQ(terminal_width(fds[1]), std::nullopt);
  ::close(fds[0]);
  ::close(fds[1]);
}

}  // namespace
}  // namespace platform::os

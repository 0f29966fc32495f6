#include "platform/os/terminal.hpp"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "platform/os/terminal_test_support.hpp"

#include <gtest/gtest.h>

namespace platform::os {
namespace {

TEST(OsTerminal, PseudoTerminalReportsItsWidth) {
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(::grantpt(master), 0);
  ASSERT_EQ(::unlockpt(master), 0);
  const int slave = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
  ASSERT_GE(slave, 0);
  winsize size{};
  size.ws_row = 20;
  for (const StandardStream stream : {StandardStream::Output, StandardStream::Error}) {
    size.ws_col = 57;
    ASSERT_EQ(::ioctl(slave, TIOCSWINSZ, &size), 0);
    const testing::TerminalFacts wide = testing::facts_behind(stream, slave);
    EXPECT_TRUE(wide.terminal);
    EXPECT_TRUE(wide.control_sequences);
    EXPECT_EQ(wide.width, 57u);
    size.ws_col = 0;
    ASSERT_EQ(::ioctl(slave, TIOCSWINSZ, &size), 0);
    EXPECT_EQ(testing::facts_behind(stream, slave).width, std::nullopt);
  }
  ::close(slave);
  ::close(master);
}

}  // namespace
}  // namespace platform::os

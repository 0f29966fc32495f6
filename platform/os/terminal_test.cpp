#include "platform/os/terminal.hpp"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <unistd.h>
#endif

#include "platform/os/terminal_test_support.hpp"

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
  for (const StandardStream stream : {StandardStream::Output, StandardStream::Error}) {
    const testing::TerminalFacts facts = testing::facts_behind(stream, fds[1]);
    EXPECT_FALSE(facts.terminal);
    EXPECT_FALSE(facts.control_sequences);
    EXPECT_EQ(facts.width, std::nullopt);
  }
  ::close(fds[0]);
  ::close(fds[1]);
}

}  // namespace
}  // namespace platform::os

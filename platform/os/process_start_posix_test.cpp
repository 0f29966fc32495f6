#include "platform/os/process_start.hpp"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/os/standard_output.hpp"

#include <gtest/gtest.h>

namespace platform::os {
namespace {

// The child's part: standard output opened on the terminal, made ready as kelvo makes it, given
// a line, then moved to the pipe under the stream. A line that the stream still holds goes out
// into the pipe when it is flushed; one written at once went to the terminal.
[[noreturn]] void print_a_line_then_move_to(const char* terminal, int pipe_input) {
  if (std::freopen(terminal, "w", stdout) == nullptr)
    std::_Exit(2);
  prepare_standard_streams();
  print_standard_output("held\n");
  if (dup2(pipe_input, STDOUT_FILENO) < 0)
    std::_Exit(3);
  std::_Exit(check_standard_output() ? 0 : 4);
}

TEST(OsProcessStart, StandardOutputHoldsWholeLinesForATerminal) {
  const int terminal = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(terminal, 0);
  ASSERT_EQ(grantpt(terminal), 0);
  ASSERT_EQ(unlockpt(terminal), 0);
  const std::string terminal_path = ptsname(terminal);
  int pipe_ends[2];
  ASSERT_EQ(pipe(pipe_ends), 0);

  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0)
    print_a_line_then_move_to(terminal_path.c_str(), pipe_ends[1]);
  close(pipe_ends[1]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  std::string piped(16, '\0');
  const ssize_t got = read(pipe_ends[0], piped.data(), piped.size());
  piped.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
  EXPECT_EQ(piped, "held\n");
  close(pipe_ends[0]);
  close(terminal);
}

}  // namespace
}  // namespace platform::os

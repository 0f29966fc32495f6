#include "platform/os/process_start.hpp"

#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <string_view>

#include "platform/os/child_process_windows_test_support.hpp"
#include "platform/os/process.hpp"
#include "platform/os/standard_output.hpp"

#include <gtest/gtest.h>

namespace platform::os {
namespace {

// The child's part: standard output opened on NUL, a character device like a console, made ready
// as kelvo makes it, given a line, then moved to a pipe under the stream. A line that the stream
// still holds goes out into the pipe when it is flushed; one written at once went to NUL.
int print_a_line_then_move_to_a_pipe() {
  if (std::freopen("NUL", "wb", stdout) == nullptr)
    return 2;
  prepare_standard_streams();
  print_standard_output("held\n");
  int pipe_ends[2];
  if (_pipe(pipe_ends, 4096, _O_BINARY) != 0 || _dup2(pipe_ends[1], _fileno(stdout)) != 0)
    return 3;
  if (!check_standard_output())
    return 4;
  // With no writer left, the read ends at the pipe's end rather than wait.
  _close(pipe_ends[1]);
  _close(_fileno(stdout));
  char piped[16];
  const int got = _read(pipe_ends[0], piped, sizeof piped);
  return got > 0 && std::string_view(piped, static_cast<std::size_t>(got)) == "held\n" ? 0 : 5;
}
const testing::ChildPart line_printing_child("print-a-line", print_a_line_then_move_to_a_pipe);

TEST(OsProcessStart, StandardOutputHoldsWholeLinesForACharacterDevice) {
  const auto status = run_and_wait(testing::child_command("print-a-line"));
  ASSERT_TRUE(status) << status.error().message();
  EXPECT_EQ(status->code, 0);
}

}  // namespace
}  // namespace platform::os

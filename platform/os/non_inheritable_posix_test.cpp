#include "platform/os/non_inheritable.hpp"

#include <fcntl.h>
#include <string>
#include <unistd.h>

#include "platform/os/process.hpp"

#include <gtest/gtest.h>

namespace platform::os {
namespace {

// Whether a started program finds the descriptor open.
bool child_sees(int fd) {
  const auto status = run_and_wait({"sh", {"-c", "[ -e /dev/fd/$0 ]", std::to_string(fd)}, {}});
  EXPECT_TRUE(status) << status.error().message();
  return status && status->success();
}

TEST(OsNonInheritable, KeepsADescriptorFromStartedPrograms) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  EXPECT_TRUE(child_sees(fds[0]));
  ASSERT_TRUE(make_non_inheritable(fds[0]));
  EXPECT_FALSE(child_sees(fds[0]));
  EXPECT_TRUE(child_sees(fds[1]));
  ::close(fds[0]);
  ::close(fds[1]);
}

TEST(OsNonInheritable, FailsForADescriptorThatIsNotOpen) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  ::close(fds[0]);
  ::close(fds[1]);
  const auto made = make_non_inheritable(fds[0]);
  ASSERT_FALSE(made);
  EXPECT_EQ(made.error().message(), IoError::from_os(EBADF).message());
}

}  // namespace
}  // namespace platform::os

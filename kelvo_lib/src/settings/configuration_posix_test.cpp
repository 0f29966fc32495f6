#include "kelvo_lib/src/settings/configuration.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include "kelvo_lib/src/settings/configuration_test_support.hpp"

#include <gtest/gtest.h>

namespace kelvo_lib {
namespace testing {

// A folder of the test's own, named by XDG_CONFIG_HOME; and a home of its own too.
void SettingsSearch::prepare_roaming_folder() {
  roaming_ = root_ / "roaming" / "kelvo";
  std::filesystem::create_directories(roaming_);
  std::filesystem::create_directories(root_ / "home");
  env_.set("XDG_CONFIG_HOME", platform::os::path_to_text(root_ / "roaming"))
      .set("HOME", platform::os::path_to_text(root_ / "home"));
}

}  // namespace testing

namespace {

namespace fs = std::filesystem;
using testing::SettingsSearch;

// A found file that the user may not read: that needs a user other than root, so as root a child
// process drops to an unprivileged user first.
TEST_F(SettingsSearch, AFoundFileThatCannotBeOpenedEndsTheSearch) {
  write(roaming_file(), "shared: {port: '1'}");
  write("kelvo.yml", "shared: {port: '2'}");
  fs::permissions(roaming_file(), fs::perms::none);
  fs::permissions(root_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec);
  if (geteuid() != 0) {
    EXPECT_EQ(search_outcome(), open_failure(EACCES));
    return;
  }
  int pipe_ends[2];
  ASSERT_EQ(pipe(pipe_ends), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(pipe_ends[0]);
    std::string text =
        setgid(65534) == 0 && setuid(65534) == 0 ? search_outcome() : "setuid failed";
    ssize_t written = ::write(pipe_ends[1], text.data(), text.size());
    _exit(written == static_cast<ssize_t>(text.size()) ? 0 : 1);
  }
  close(pipe_ends[1]);
  std::string received;
  char buffer[512];
  for (ssize_t got; (got = ::read(pipe_ends[0], buffer, sizeof buffer)) > 0;) {
    received.append(buffer, static_cast<std::size_t>(got));
  }
  close(pipe_ends[0]);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_EQ(received, open_failure(EACCES));
}

}  // namespace
}  // namespace kelvo_lib

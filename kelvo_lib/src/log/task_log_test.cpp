#include "kelvo_lib/src/log/task_log.hpp"

#include <fstream>

#include "platform/os/path_text.hpp"
#include "platform/os/platform_test_support.hpp"
#include "platform/os/temp_dir.hpp"

#include <gtest/gtest.h>

namespace kelvo_lib {
namespace {

TEST(TaskLog, LivesInTheTaskLogsDirectory) {
  EXPECT_EQ(task_log_path(17, "D"), std::filesystem::path("D/task_logs/17.log"));
  EXPECT_EQ(task_log_path(18446744073709551615u, "/k/"),
            std::filesystem::path("/k/task_logs/18446744073709551615.log"));
}

TEST(TaskLog, OpensTheLogOrNamesIt) {
  auto dir = platform::os::TempDir::create();
  ASSERT_TRUE(dir);
  std::filesystem::create_directory(dir->path() / "task_logs");
  std::ofstream(dir->path() / "task_logs" / "3.log", std::ios::binary) << "out\n";

  auto log = open_task_log(3, dir->path());
  ASSERT_TRUE(log) << log.error().message();
  EXPECT_EQ(log->read_to_end().value(), "out\n");

  auto missing = open_task_log(4, dir->path());
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().message(),
            "I/O error at path " + platform::os::quote_path(dir->path() / "task_logs" / "4.log") +
                " while getting log file handle:\n" +
                platform::IoError::from_os(platform::os::testing::kNotFound).message());
}

}  // namespace
}  // namespace kelvo_lib

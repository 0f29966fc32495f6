#include "kelvo_lib/src/log/last_lines.hpp"

#include <fstream>

#include "platform/os/temp_dir.hpp"

#include <gtest/gtest.h>

namespace kelvo_lib {
namespace {

const std::string kLongLine(5000, 'x');
const std::size_t kChunkSizes[] = {kLogChunkSize, 3, 1};

class TaskLogLastLines : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_); }
  platform::os::File file_with(const std::string& content) {
    auto path = dir_->path() / "log";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
    return platform::os::File::open_read_only(path).value();
  }
  platform::Expected<platform::os::TempDir, platform::IoError> dir_ =
      platform::os::TempDir::create();
};

TEST_F(TaskLogLastLines, SeekLeavesTheFileAtTheStartOfTheLastLines) {
  const struct {
    std::string content;
    std::uint64_t lines;
    bool start_reached;
    std::string rest;
  } cases[] = {
      {"a\nb\nc\n", 0, false, ""},
      {"a\nb\nc\n", 2, false, "b\nc\n"},
      {"a\nb\nc\n", 3, true, "a\nb\nc\n"},
      {"a\nb\nc\n", 5, true, "a\nb\nc\n"},
      {"a\nb\nc", 0, false, "c"},
      {"a\nb\nc", 1, false, "b\nc"},
      {"a\nb\nc", 2, true, "a\nb\nc"},
      {"", 0, true, ""},
      {"", 3, true, ""},
      {"a\r\nb\r\n", 1, false, "b\r\n"},
      {kLongLine + "\ny\n", 1, false, "y\n"},
      {"y\n" + kLongLine + "\n", 1, false, kLongLine + "\n"},
      {kLongLine + "\ny\n", 2, true, kLongLine + "\ny\n"},
  };
  for (std::size_t chunk : kChunkSizes) {
    for (const auto& c : cases) {
      auto file = file_with(c.content);
      auto reached = seek_to_last_lines(file, c.lines, chunk);
      ASSERT_TRUE(reached) << reached.error().message();
      EXPECT_EQ(*reached, c.start_reached) << c.lines << " of " << c.content.substr(0, 20);
      EXPECT_EQ(file.read_to_end().value(), c.rest)
          << c.lines << " of " << c.content.substr(0, 20) << " in chunks of " << chunk;
    }
  }
}

TEST_F(TaskLogLastLines, ReadGivesTheLastLinesWithoutLineEnds) {
  const std::string unreadable = "Kelvo: Failed to read line.";
  const struct {
    std::string content;
    std::uint64_t lines;
    std::string expected;
  } cases[] = {
      {"a\nb\nc\n", 0, ""},
      {"a\nb\nc\n", 2, "b\nc"},
      {"a\nb\nc\n", 3, "a\nb\nc"},
      {"a\nb\nc\n", 5, "a\nb\nc"},
      {"a\nb\nc", 2, "b\nc"},
      {"a\nb\nc", 5, "a\nb\nc"},
      {"", 2, ""},
      {"a\n\n", 1, ""},
      {"a\n\n", 2, "a\n"},
      {"a\r\nb\r\n", 2, "a\nb"},
      // A carriage return counts only before a newline.
      {"a\r\nb\r", 2, "a\nb\r"},
      {"a\r\r\n", 1, "a\r"},
      {"ok\n\xff\xfe\nfine\n", 3, "ok\n" + unreadable + "\nfine"},
      {"\xff\n", 1, unreadable},
      {kLongLine + "\ny\n", 2, kLongLine + "\ny"},
  };
  for (std::size_t chunk : kChunkSizes) {
    for (const auto& c : cases) {
      auto file = file_with(c.content);
      auto text = read_last_lines(file, c.lines, chunk);
      ASSERT_TRUE(text) << text.error().message();
      EXPECT_EQ(*text, c.expected)
          << c.lines << " of " << c.content.substr(0, 20) << " in chunks of " << chunk;
    }
  }
}

}  // namespace
}  // namespace kelvo_lib

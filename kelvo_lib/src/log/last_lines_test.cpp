#include "kelvo_lib/src/log/last_lines.hpp"

#include <fstream>

#include "kelvo_lib/src/log/log_in_memory_test_support.hpp"
#include "platform/os/temp_dir.hpp"

#include <gtest/gtest.h>

namespace kelvo_lib {
namespace {

const std::string kLongLine(5000, 'x');
const std::size_t kChunkSizes[] = {kLogChunkSize, 3, 1};
const std::size_t kBlockSizes[] = {kLastLinesBlockSize, kLogChunkSize, 3, 1};
const std::string kUnreadable = "Kelvo: Failed to read line.";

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
      LogInMemory log(c.content);
      auto reached = seek_to_last_lines(log, c.lines, chunk);
      ASSERT_TRUE(reached) << reached.error().message();
      EXPECT_EQ(*reached, c.start_reached) << c.lines << " of " << c.content.substr(0, 20);
      EXPECT_EQ(c.content.substr(log.position()), c.rest)
          << c.lines << " of " << c.content.substr(0, 20) << " in chunks of " << chunk;
    }
  }
}

TEST_F(TaskLogLastLines, ReadGivesTheLastLinesWithoutLineEnds) {
  const std::string e_acute = "\xC3\xA9";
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
      {"ok\n\xff\xfe\nfine\n", 3, "ok\n" + kUnreadable + "\nfine"},
      {"\xff\n", 1, kUnreadable},
      {kLongLine + "\ny\n", 2, kLongLine + "\ny"},
      // Lines longer than a block, the file's last one unfinished.
      {"x\n" + kLongLine, 1, kLongLine},
      {kLongLine + "\r", 1, kLongLine + "\r"},
      {kLongLine + "\r\nok", 2, kLongLine + "\nok"},
      {"ok\n" + kLongLine + "\xff\nfine", 3, "ok\n" + kUnreadable + "\nfine"},
      // Characters split between blocks are whole in the line.
      {e_acute + e_acute + e_acute + "\n", 1, e_acute + e_acute + e_acute},
      {kLongLine + e_acute + "\n", 1, kLongLine + e_acute},
  };
  for (std::size_t block : kBlockSizes) {
    for (const auto& c : cases) {
      LogInMemory log(c.content);
      std::string text;
      auto read = read_last_lines(
          log, c.lines, [&](std::string_view piece) { text += piece; }, block);
      ASSERT_TRUE(read) << read.error().message();
      EXPECT_EQ(text, c.expected) << c.lines << " of " << c.content.substr(0, 20)
                                  << " in blocks of " << block;
    }
  }
}

TEST_F(TaskLogLastLines, ReadHoldsNoMoreThanABlockOfALongLine) {
  LogInMemory log("x\n" + kLongLine + kLongLine + "\n");
  std::string text;
  std::size_t largest_piece = 0;
  auto read = read_last_lines(
      log, 1,
      [&](std::string_view piece) {
        text += piece;
        largest_piece = std::max(largest_piece, piece.size());
      },
      kLogChunkSize);
  ASSERT_TRUE(read);
  EXPECT_EQ(text, kLongLine + kLongLine);
  EXPECT_LE(largest_piece, kLogChunkSize);
}

TEST(TaskLogLastLinesFailures, AFailedReadReplacesTheLineItWasForAndReadingGoesOn) {
  const std::string six_lines = "l1\nl2\nl3\nl4\nl5\nl6\n";
  std::string ten_lines;
  for (int n = 0; n < 10; ++n)
    ten_lines += "line " + std::to_string(n) + "\n";
  const struct {
    std::string what;
    std::string content;
    std::uint64_t lines;
    std::size_t block;
    // Reads that take in this byte fail, from this read on.
    std::uint64_t failing_offset;
    std::size_t failing_from_read;
    std::string expected;
  } cases[] = {
      // The search backwards reads [15, 18), [12, 15) and [9, 12): the fourth read is the first
      // of the lines handed over.
      {"the first line", six_lines, 2, 3, 12, 4, kUnreadable + "\nl6"},
      {"the last line", six_lines, 2, 3, 16, 4, "l5\n" + kUnreadable},
      {"a line end", six_lines, 2, 3, 14, 4, kUnreadable + "\nl6"},
      {"before the last lines", six_lines, 2, 3, 1, 1, "l5\nl6"},
      // A block holds all the lines: they are read again one at a time.
      {"a line among others in a block", ten_lines, 5, 64, 50, 2,
       "line 5\nline 6\n" + kUnreadable + "\nline 8\nline 9"},
      {"the last of the lines in a block", ten_lines, 3, 64, 69, 2,
       "line 7\nline 8\n" + kUnreadable},
      // What a line longer than a block handed over before stays.
      {"a line longer than a block", "ok\nabcdefgh\nend\n", 3, 3, 7, 1 + 6,
       "ok\nabc" + kUnreadable + "\nend"},
      // The search backwards fails where it seeks the start of l5: one replacement stands for
      // the older lines.
      {"the lines sought", six_lines, 2, 3, 10, 1, kUnreadable + "\nl6"},
  };
  for (const auto& c : cases) {
    LogInMemory log(c.content);
    log.fail_reads_of(c.failing_offset, c.failing_from_read);
    std::string text;
    auto read = read_last_lines(
        log, c.lines, [&](std::string_view piece) { text += piece; }, c.block);
    ASSERT_TRUE(read) << c.what;
    EXPECT_EQ(text, c.expected) << "a failure in " << c.what;
  }
}

TEST_F(TaskLogLastLines, ALogCutShortWhileItsLinesAreHandedOverKeepsTheLinesReadBefore) {
  // The file is emptied once the first piece has been handed over: reading on finds it shrunk.
  const struct {
    std::size_t block;
    std::string expected;
  } cases[] = {
      // One block holds the first two lines.
      {4, "a\nb\n" + kUnreadable},
      // Each line is longer than a block.
      {1, "a" + kUnreadable + "\n" + kUnreadable + "\n" + kUnreadable},
  };
  for (const auto& c : cases) {
    auto file = file_with("a\nb\nc\n");
    LogFile log(file);
    std::string text;
    auto read = read_last_lines(
        log, 3,
        [&](std::string_view piece) {
          if (text.empty()) {
            ASSERT_TRUE(platform::os::File::create(dir_->path() / "log"));
          }
          text += piece;
        },
        c.block);
    ASSERT_TRUE(read);
    EXPECT_EQ(text, c.expected) << "in blocks of " << c.block;
  }
}

}  // namespace
}  // namespace kelvo_lib

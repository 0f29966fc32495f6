#include "kelvo_lib/src/log/last_lines.hpp"

#include <fstream>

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
      auto file = file_with(c.content);
      std::string text;
      auto read = read_last_lines(
          file, c.lines, [&](std::string_view piece) { text += piece; }, block);
      ASSERT_TRUE(read) << read.error().message();
      EXPECT_EQ(text, c.expected) << c.lines << " of " << c.content.substr(0, 20)
                                  << " in blocks of " << block;
    }
  }
}

TEST_F(TaskLogLastLines, ReadHoldsNoMoreThanABlockOfALongLine) {
  auto file = file_with("x\n" + kLongLine + kLongLine + "\n");
  std::string text;
  std::size_t largest_piece = 0;
  auto read = read_last_lines(
      file, 1,
      [&](std::string_view piece) {
        text += piece;
        largest_piece = std::max(largest_piece, piece.size());
      },
      kLogChunkSize);
  ASSERT_TRUE(read);
  EXPECT_EQ(text, kLongLine + kLongLine);
  EXPECT_LE(largest_piece, kLogChunkSize);
}

TEST_F(TaskLogLastLines, AReadFailureEndsTheLinesWithOneReplacement) {
  // The file is emptied once the first piece has been handed over: reading on finds it shrunk.
  const struct {
    std::string content;
    std::size_t block;
    std::string expected;
  } cases[] = {
      {"a\nb\nc\n", 1, "a\n" + kUnreadable},
      // A line read once already may be cut short: the replacement follows what was handed over.
      {kLongLine + "\nb\n", kLogChunkSize, kLongLine.substr(0, kLogChunkSize) + "\n" + kUnreadable},
  };
  for (const auto& c : cases) {
    auto file = file_with(c.content);
    std::string text;
    auto read = read_last_lines(
        file, 3,
        [&](std::string_view piece) {
          if (text.empty()) {
            ASSERT_TRUE(platform::os::File::create(dir_->path() / "log"));
          }
          text += piece;
        },
        c.block);
    ASSERT_TRUE(read);
    EXPECT_EQ(text, c.expected) << c.content.substr(0, 20) << " in blocks of " << c.block;
  }
}

}  // namespace
}  // namespace kelvo_lib

#include "kelvo_lib/src/log/last_lines.hpp"

#include <fmt/format.h>
#include <fstream>
#include <vector>

#include "kelvo_lib/src/log/log_in_memory_test_support.hpp"
#include "platform/os/temp_dir.hpp"

#include <gtest/gtest.h>

namespace kelvo_lib {
namespace {

const std::string kLongLine(5000, 'x');
// Sizes of 0 are taken as 1.
const std::size_t kChunkSizes[] = {kLogChunkSize, 3, 1, 0};
const std::size_t kBlockSizes[] = {kLastLinesBlockSize, kLogChunkSize, 3, 1, 0};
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
  // Lines from the third byte of a block of 4 KiB on: one that ends in the next block, longer
  // than a block and not; one that crosses two block boundaries.
  const std::size_t lengths[] = {kLogChunkSize - 2,
                                 kLogChunkSize - 1,
                                 kLogChunkSize,
                                 kLogChunkSize + 1,
                                 5000,
                                 2 * kLogChunkSize,
                                 10000};
  for (std::size_t length : lengths) {
    const std::string line(length, 'x');
    for (const std::string& content : {"x\n" + line + "\n", "x\n" + line + "\r\n"}) {
      LogInMemory log(content);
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
      EXPECT_EQ(text, line) << "a line of " << length;
      EXPECT_LE(largest_piece, kLogChunkSize) << "a line of " << length;
    }
  }
}

std::string last_lines_of(LogInMemory& log, std::uint64_t lines,
                          std::size_t block = kLastLinesBlockSize,
                          std::size_t grain = kReadFailureGrain) {
  std::string text;
  auto read = read_last_lines(
      log, lines, [&](std::string_view piece) { text += piece; }, block, grain);
  EXPECT_TRUE(read);
  return text;
}

const std::string kSixLines = "l1\nl2\nl3\nl4\nl5\nl6\n";

TEST(TaskLogLastLinesFailures, AByteThatCannotBeReadReplacesTheLineThatHoldsItAlone) {
  const std::string p_and_q = std::string(65535, 'p') + "\n" + std::string(65535, 'q') + "\n";
  const std::string long_line = "ok\n" + kLongLine + "\nend\n";
  const struct {
    std::string what;
    std::string content;
    std::vector<std::uint64_t> unreadable;
    std::uint64_t lines;
    std::size_t block;
    std::size_t grain;
    std::string expected;
  } cases[] = {
      {"a line before those sought",
       kSixLines,
       {1},
       3,
       kLastLinesBlockSize,
       kReadFailureGrain,
       "l4\nl5\nl6"},
      {"a line among those sought",
       kSixLines,
       {13},
       3,
       kLastLinesBlockSize,
       kReadFailureGrain,
       "l4\n" + kUnreadable + "\nl6"},
      {"the oldest line sought", kSixLines, {10}, 2, 3, kReadFailureGrain, "l5\nl6"},
      {"the oldest line sought",
       kSixLines,
       {10},
       3,
       3,
       kReadFailureGrain,
       kUnreadable + "\nl5\nl6"},
      {"the log's first line",
       kSixLines,
       {0},
       9,
       kLastLinesBlockSize,
       kReadFailureGrain,
       kUnreadable + "\nl2\nl3\nl4\nl5\nl6"},
      {"the final newline",
       kSixLines,
       {17},
       2,
       kLastLinesBlockSize,
       kReadFailureGrain,
       "l5\n" + kUnreadable},
      // A newline that cannot be read ends no line: the two lines are one.
      {"a newline",
       kSixLines,
       {11},
       3,
       kLastLinesBlockSize,
       kReadFailureGrain,
       "l3\n" + kUnreadable + "\nl6"},
      {"a line in another block",
       p_and_q,
       {0},
       1,
       kLastLinesBlockSize,
       kReadFailureGrain,
       std::string(65535, 'q')},
      {"a line in another block",
       p_and_q,
       {0},
       2,
       kLastLinesBlockSize,
       kReadFailureGrain,
       kUnreadable + "\n" + std::string(65535, 'q')},
      // Nothing of a line longer than a block is handed over before the bad byte.
      {"a line longer than a block",
       long_line,
       {3 + 4500},
       3,
       kLogChunkSize,
       kReadFailureGrain,
       "ok\n" + kUnreadable + "\nend"},
      // Bytes that cannot be read are bounded within a piece of the grain: in one piece, what
      // lies between two of them is lost too, newlines included.
      {"lines in one piece",
       kSixLines,
       {1, 13},
       6,
       kLastLinesBlockSize,
       kReadFailureGrain,
       kUnreadable + "\nl6"},
      // A grain of 0 divides no block: the block is the grain.
      {"lines in one piece", kSixLines, {1, 13}, 6, kLastLinesBlockSize, 0, kUnreadable + "\nl6"},
      {"lines in pieces of their own",
       kSixLines,
       {1, 13},
       6,
       kLastLinesBlockSize,
       1,
       kUnreadable + "\nl2\nl3\nl4\n" + kUnreadable + "\nl6"},
      {"lines in pieces of their own",
       kSixLines,
       {1, 13},
       6,
       6,
       3,
       kUnreadable + "\nl2\nl3\nl4\n" + kUnreadable + "\nl6"},
  };
  for (const auto& c : cases) {
    LogInMemory log(c.content);
    for (std::uint64_t offset : c.unreadable)
      log.fail_reads_of(offset);
    EXPECT_EQ(last_lines_of(log, c.lines, c.block, c.grain), c.expected)
        << c.lines << " lines, an unreadable byte in " << c.what << ", blocks of " << c.block;
  }
}

TEST(TaskLogLastLinesFailures, AReadThatFailsOnceLosesNothing) {
  const std::string ten_lines =
      "line 0\nline 1\nline 2\nline 3\nline 4\nline 5\nline 6\n"
      "line 7\nline 8\nline 9";
  const struct {
    std::string content;
    std::uint64_t lines;
    std::size_t block;
  } cases[] = {
      {kSixLines, 3, kLastLinesBlockSize},
      {kSixLines, 9, 3},
      {kSixLines, 2, 1},
      {ten_lines, 4, 8},
      {"ok\n" + kLongLine + "\nend", 2, kLogChunkSize},
  };
  for (const auto& c : cases) {
    LogInMemory whole(c.content);
    const std::string expected = last_lines_of(whole, c.lines, c.block);
    for (std::size_t failing = 1; failing <= whole.reads(); ++failing) {
      LogInMemory log(c.content);
      log.fail_read(failing);
      EXPECT_EQ(last_lines_of(log, c.lines, c.block), expected)
          << "read " << failing << " failed, " << c.lines << " lines in blocks of " << c.block;
    }
  }
}

TEST(TaskLogLastLinesFailures, AnUnreadableRangeCostsAFewReadsForEachOfItsPieces) {
  std::string log_text;
  for (std::size_t line = 0; log_text.size() < 4 * 1024 * 1024; ++line)
    log_text += fmt::format("{:062}\n", line);
  const std::uint64_t begin = 1024 * 1024;
  const std::uint64_t end = 2 * 1024 * 1024;
  LogInMemory log(log_text);
  log.fail_reads_within(begin, end);

  const std::string text = last_lines_of(log, 1'000'000);

  // The lines that hold none of the range come back, and one replacement for those that do.
  const std::size_t first_cut = log_text.rfind('\n', begin) + 1;
  const std::size_t after_cut = log_text.find('\n', end) + 1;
  EXPECT_EQ(text, log_text.substr(0, first_cut) + kUnreadable + "\n" +
                      log_text.substr(after_cut, log_text.size() - after_cut - 1));
  // Each block is read once a pass, and each unreadable piece of the grain a few times more.
  const std::size_t blocks = log_text.size() / kLastLinesBlockSize;
  const std::size_t pieces = (end - begin) / kReadFailureGrain;
  EXPECT_LE(log.reads(), 2 * blocks + 4 * pieces);
}

// The search backwards reads [15, 18), [12, 15) and [9, 12) in blocks of 3: the fourth read is the
// first of the lines handed over, and a byte that cannot be read from then on only fails there.
TEST(TaskLogLastLinesFailures, AByteThatCannotBeReadOnlyOnTheWayForwardsReplacesItsLine) {
  std::string ten_lines;
  for (int n = 0; n < 10; ++n)
    ten_lines += "line " + std::to_string(n) + "\n";
  // Lines of 4 digits, 5 bytes each: 0819 ends at byte 4099 and 1639 at 8199, in 4 KiB of their
  // own.
  std::string numbered;
  std::string last_numbered;
  for (int n = 0; n < 2000; ++n) {
    const std::string line = fmt::format("{:04}", n);
    numbered += line + "\n";
    if (n >= 800) {
      last_numbered += n > 800 ? "\n" : "";
      last_numbered += n == 819 || n == 1639 ? kUnreadable : line;
    }
  }
  const struct {
    std::string what;
    std::string content;
    std::uint64_t lines;
    std::size_t block;
    std::vector<std::uint64_t> failing_offsets;
    std::size_t failing_from_read;
    std::string expected;
  } cases[] = {
      {"the first line", kSixLines, 2, 3, {12}, 4, kUnreadable + "\nl6"},
      {"the last line", kSixLines, 2, 3, {16}, 4, "l5\n" + kUnreadable},
      // The search counted the newline, so the line after it is still a line of its own.
      {"a line end", kSixLines, 2, 3, {14}, 4, kUnreadable + "\nl6"},
      // The search read the block of 64 whole: its second read.
      {"a line among others in a block",
       ten_lines,
       5,
       64,
       {50},
       3,
       "line 5\nline 6\n" + kUnreadable + "\nline 8\nline 9"},
      {"the last of the lines in a block",
       ten_lines,
       3,
       64,
       {69},
       3,
       "line 7\nline 8\n" + kUnreadable},
      // Each of the two bytes can hide no more than one of the two newlines.
      {"two line ends in a block",
       numbered,
       1200,
       kLastLinesBlockSize,
       {4099, 8199},
       2,
       last_numbered},
      // The newlines hidden in "a\nb\n" lie at 1 and 3, the only two of its offsets that sum to 4;
      // the bytes between those that fail are lost with them.
      {"two line ends in 4 KiB",
       "a\nb\nc\n",
       3,
       kLastLinesBlockSize,
       {0, 3},
       2,
       kUnreadable + "\n" + kUnreadable + "\nc"},
      // The ninth read is of "def": what of the line was handed over before stays.
      {"a line longer than a block",
       "ok\nabcdefgh\nend\n",
       3,
       3,
       {7},
       9,
       "ok\nabcd" + kUnreadable + "\nend"},
  };
  for (const auto& c : cases) {
    LogInMemory log(c.content);
    for (std::uint64_t offset : c.failing_offsets)
      log.fail_reads_of(offset, c.failing_from_read);
    EXPECT_EQ(last_lines_of(log, c.lines, c.block), c.expected) << "a failure in " << c.what;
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
      // The first line is whole before anything is handed over.
      {1, "a\n" + kUnreadable + "\n" + kUnreadable},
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

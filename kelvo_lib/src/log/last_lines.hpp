#pragma once

// The last lines of a log file, found by reading it backwards from its end so that a huge log
// costs no more than its tail. A line ends with a newline or with the end of the file.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

#include "kelvo_lib/src/error/library_error.hpp"
#include "platform/os/file.hpp"

namespace kelvo_lib {

inline constexpr std::size_t kLogChunkSize = 4096;
// read_last_lines reads in blocks of this size and holds one at a time.
inline constexpr std::size_t kLastLinesBlockSize = 64 * 1024;

// A log as the readers of its last lines reach it: an open file, or bytes that a test holds.
class RandomAccessLog {
 public:
  // Moves to the end and returns the position reached, the log's size.
  virtual platform::Expected<std::uint64_t, platform::IoError> seek_to_end() = 0;
  virtual platform::Expected<void, platform::IoError> seek_to(std::uint64_t offset) = 0;
  // Reads at `offset` without moving the position: fewer bytes than asked only at the end.
  virtual platform::Expected<std::size_t, platform::IoError> read_at(std::uint64_t offset,
                                                                     std::span<char> buffer) = 0;

 protected:
  ~RandomAccessLog() = default;
};

// An open log file.
class LogFile final : public RandomAccessLog {
 public:
  explicit LogFile(platform::os::File& file) : file_(file) {}

  platform::Expected<std::uint64_t, platform::IoError> seek_to_end() override {
    return file_.seek_to_end();
  }
  platform::Expected<void, platform::IoError> seek_to(std::uint64_t offset) override {
    return file_.seek_to(offset);
  }
  platform::Expected<std::size_t, platform::IoError> read_at(std::uint64_t offset,
                                                             std::span<char> buffer) override {
    return file_.read_at(offset, buffer);
  }

 private:
  platform::os::File& file_;
};

// Positions the log just after the (lines + 1)-th newline counted from its end, so that the
// last `lines` lines (and an unfinished last line) follow. Returns true when the log has no
// such newline: it is then positioned at its start and the whole log follows.
Result<bool> seek_to_last_lines(RandomAccessLog& log, std::uint64_t lines,
                                std::size_t chunk_size = kLogChunkSize);

inline Result<bool> seek_to_last_lines(platform::os::File& file, std::uint64_t lines) {
  LogFile log(file);
  return seek_to_last_lines(log, lines);
}

// Receives a text in pieces.
using TextSink = std::function<void(std::string_view piece)>;

// Hands the last `lines` lines to `sink`, oldest first and joined by "\n", each without its
// newline and a carriage return before it. A line that is not UTF-8, or that cannot be read,
// reads as "Kelvo: Failed to read line.". The tail is read twice, a block at a time: backwards to
// find where each of its lines starts and check it, then forwards to hand the lines over, each
// read whole where it fits a block; besides the block, only the start of each line is kept.
// A failed read while the starts are sought ends the search: one replacement stands for the
// older lines. A failed read while the lines are handed over replaces the line it was for, and
// the next line is read on; of a line longer than a block, what was handed over before stays,
// and the replacement ends it. Fails only when the log's end cannot be found, before anything is
// handed over.
Result<void> read_last_lines(RandomAccessLog& log, std::uint64_t lines, const TextSink& sink,
                             std::size_t block_size = kLastLinesBlockSize);

inline Result<void> read_last_lines(platform::os::File& file, std::uint64_t lines,
                                    const TextSink& sink) {
  LogFile log(file);
  return read_last_lines(log, lines, sink);
}

}  // namespace kelvo_lib

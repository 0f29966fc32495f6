#pragma once

// A log as the readers of its last lines reach it: an open file, or bytes that a test holds.

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/base/expected.hpp"
#include "platform/os/file.hpp"
#include "platform/os/io_error.hpp"

namespace kelvo_lib {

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

// Fills `buffer` with the bytes at `offset`; a log that ends before it is full shrank since its
// size was taken, which is a failure too.
platform::Expected<void, platform::IoError> read_exactly(RandomAccessLog& log, std::uint64_t offset,
                                                         std::span<char> buffer);

}  // namespace kelvo_lib

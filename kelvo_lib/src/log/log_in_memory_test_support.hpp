#pragma once

// A log held in memory for the tests of the readers of its last lines, whose reads can be made
// to fail.

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "kelvo_lib/src/log/random_access_log.hpp"

namespace kelvo_lib {

class LogInMemory final : public RandomAccessLog {
 public:
  explicit LogInMemory(std::string bytes) : bytes_(std::move(bytes)) {}

  // Reads that take in the byte at `offset` fail, from the `from_read`-th read on (the first is 1).
  void fail_reads_of(std::uint64_t offset, std::size_t from_read = 1) {
    fail_reads_within(offset, offset + 1, from_read);
  }

  // Reads that take in any of the bytes from `begin` up to `end` fail, from the `from_read`-th
  // read on.
  void fail_reads_within(std::uint64_t begin, std::uint64_t end, std::size_t from_read = 1) {
    unreadable_.push_back({begin, end, from_read});
  }

  // The `number`-th read fails, whatever it takes in; the reads before and after it do not.
  void fail_read(std::size_t number) { failing_read_ = number; }

  std::uint64_t position() const { return position_; }
  // How many reads there were.
  std::size_t reads() const { return reads_; }

  platform::Expected<std::uint64_t, platform::IoError> seek_to_end() override {
    position_ = bytes_.size();
    return position_;
  }

  platform::Expected<void, platform::IoError> seek_to(std::uint64_t offset) override {
    position_ = offset;
    return {};
  }

  platform::Expected<std::size_t, platform::IoError> read_at(std::uint64_t offset,
                                                             std::span<char> buffer) override {
    ++reads_;
    if (reads_ == failing_read_ || takes_in_unreadable_byte(offset, buffer.size())) {
      return platform::Unexpected{
          platform::IoError::custom(platform::IoErrorKind::Other, "the disk failed")};
    }
    if (offset >= bytes_.size())
      return 0;
    const std::size_t length = std::min<std::size_t>(buffer.size(), bytes_.size() - offset);
    std::memcpy(buffer.data(), bytes_.data() + offset, length);
    return length;
  }

 private:
  struct UnreadableBytes {
    std::uint64_t begin;
    std::uint64_t end;
    std::size_t from_read;
  };

  bool takes_in_unreadable_byte(std::uint64_t offset, std::size_t length) const {
    return std::any_of(unreadable_.begin(), unreadable_.end(), [&](const UnreadableBytes& bytes) {
      return reads_ >= bytes.from_read && offset < bytes.end && bytes.begin < offset + length;
    });
  }

  std::string bytes_;
  std::uint64_t position_ = 0;
  std::size_t reads_ = 0;
  std::vector<UnreadableBytes> unreadable_;
  std::optional<std::size_t> failing_read_;
};

}  // namespace kelvo_lib

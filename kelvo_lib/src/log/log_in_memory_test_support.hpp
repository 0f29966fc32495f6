#pragma once

// A log held in memory for the tests of the readers of its last lines, whose reads can be made
// to fail.

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "kelvo_lib/src/log/last_lines.hpp"

namespace kelvo_lib {

class LogInMemory final : public RandomAccessLog {
 public:
  explicit LogInMemory(std::string bytes) : bytes_(std::move(bytes)) {}

  // Reads that take in the byte at `offset` fail, from the `from_read`-th read on (the first is 1).
  void fail_reads_of(std::uint64_t offset, std::size_t from_read = 1) {
    failing_offset_ = offset;
    failing_from_read_ = from_read;
  }

  std::uint64_t position() const { return position_; }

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
    if (failing_offset_ && reads_ >= failing_from_read_ && offset <= *failing_offset_ &&
        *failing_offset_ < offset + buffer.size()) {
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
  std::string bytes_;
  std::uint64_t position_ = 0;
  std::size_t reads_ = 0;
  std::optional<std::uint64_t> failing_offset_;
  std::size_t failing_from_read_ = 1;
};

}  // namespace kelvo_lib

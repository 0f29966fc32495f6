#include "kelvo_lib/src/log/unreadable_bytes.hpp"

#include <algorithm>
#include <cstring>

namespace kelvo_lib {
namespace {

class ReadAround {
 public:
  ReadAround(RandomAccessLog& log, std::uint64_t offset, std::span<char> buffer, std::size_t grain,
             std::vector<ByteRange>& unreadable)
      : log_(log), offset_(offset), buffer_(buffer), grain_(grain), unreadable_(unreadable) {}

  // Reads the bytes from `begin` to `end`, which failed when read whole.
  void read_failed(std::uint64_t begin, std::uint64_t end) {
    if (begin / grain_ == (end - 1) / grain_) {
      read_failed_piece(begin, end);
      return;
    }
    const std::uint64_t middle = boundary_near_middle(begin, end);
    if (!read(begin, middle))
      read_failed(begin, middle);
    if (!read(middle, end))
      read_failed(middle, end);
  }

 private:
  enum class Side { Start, End };

  bool read(std::uint64_t begin, std::uint64_t end) {
    return read_exactly(log_, begin, buffer_.subspan(begin - offset_, end - begin)).has_value();
  }

  // The boundary between two pieces of the grain that lies nearest to the middle of the range,
  // which holds at least one.
  std::uint64_t boundary_near_middle(std::uint64_t begin, std::uint64_t end) const {
    const std::uint64_t first = (begin / grain_ + 1) * grain_;
    const std::uint64_t last = (end - 1) / grain_ * grain_;
    return std::clamp((begin + (end - begin) / 2) / grain_ * grain_, first, last);
  }

  // The bytes of one piece of the grain, which failed when read whole.
  void read_failed_piece(std::uint64_t begin, std::uint64_t end) {
    const auto length = static_cast<std::size_t>(end - begin);
    scratch_.resize(length);
    const std::size_t head = longest_readable_run(begin, end, Side::Start, length);
    if (head == length)
      return;
    // The byte after the head did not read, so the tail stops short of it.
    const std::size_t tail = longest_readable_run(begin, end, Side::End, length - head - 1);
    add_unreadable({begin + head, end - tail});
  }

  // The length of the longest run of bytes at one side of the piece, up to `limit`, that reads:
  // runs ever twice as long are read until one fails, then the length is halved in between. The
  // bytes of the runs that read are kept.
  std::size_t longest_readable_run(std::uint64_t begin, std::uint64_t end, Side side,
                                   std::size_t limit) {
    // The longest run known to read, and the shortest known to fail.
    std::size_t readable = 0;
    std::size_t failing = limit + 1;
    while (readable + 1 < failing) {
      const std::size_t length = failing > limit
                                     ? std::min(std::max<std::size_t>(1, readable * 2), limit)
                                     : readable + (failing - readable) / 2;
      const std::uint64_t at = side == Side::Start ? begin : end - length;
      // A read that fails may leave anything in its buffer: the bytes of a shorter run that did
      // read are not to be lost to it.
      const std::span<char> run = std::span(scratch_).first(length);
      if (read_exactly(log_, at, run)) {
        std::memcpy(buffer_.data() + (at - offset_), run.data(), length);
        readable = length;
      } else {
        failing = length;
      }
    }
    return readable;
  }

  void add_unreadable(ByteRange range) {
    if (!unreadable_.empty() && unreadable_.back().end == range.begin)
      unreadable_.back().end = range.end;
    else
      unreadable_.push_back(range);
  }

  RandomAccessLog& log_;
  std::uint64_t offset_;
  std::span<char> buffer_;
  std::size_t grain_;
  std::vector<ByteRange>& unreadable_;
  std::vector<char> scratch_;
};

}  // namespace

void read_around_unreadable_bytes(RandomAccessLog& log, std::uint64_t offset,
                                  std::span<char> buffer, std::size_t grain,
                                  std::vector<ByteRange>& unreadable) {
  if (buffer.empty() || read_exactly(log, offset, buffer))
    return;
  ReadAround(log, offset, buffer, grain, unreadable).read_failed(offset, offset + buffer.size());
}

}  // namespace kelvo_lib

#include "kelvo_lib/src/log/tail_writer.hpp"

#include <algorithm>
#include <span>
#include <string_view>
#include <vector>

namespace kelvo_lib {
namespace {

// Bytes of a block that cannot be read.
struct Gap {
  ByteRange range;
  // Whether the search met it, or only this pass.
  bool known = false;
  // The newlines that it hides, of those the search counted, and whether the last is its last byte.
  std::uint64_t hidden_newlines = 0;
  bool ends_with_newline = false;
};

class TailWriter {
 public:
  TailWriter(RandomAccessLog& log, std::uint64_t size, const Tail& tail, std::size_t block_size,
             std::size_t grain, const TextSink& sink)
      : log_(log),
        size_(size),
        tail_(tail),
        block_size_(block_size),
        grain_(grain),
        known_(tail.unreadable),
        lines_(block_size, tail.long_lines, tail.start, sink) {}

  void run() {
    const std::uint64_t first_block = tail_.start / block_size_;
    for (std::uint64_t block = first_block; block * block_size_ < size_; ++block) {
      begin_ = std::max(block * block_size_, tail_.start);
      end_ = std::min((block + 1) * block_size_, size_);
      read_block();
      find_hidden_newlines(block * block_size_, tail_.newlines_per_block[block - first_block]);
      write_block();
    }
    lines_.finish();
  }

 private:
  // Reads the block around what the search found unreadable, noting what else is.
  void read_block() {
    block_.resize(end_ - begin_);
    gaps_.clear();
    std::uint64_t at = begin_;
    for (; !known_.empty() && known_.front().begin < end_; known_ = known_.subspan(1)) {
      const ByteRange known{std::max(known_.front().begin, begin_),
                            std::min(known_.front().end, end_)};
      read_readable(at, known.begin);
      gaps_.push_back({known, true});
      at = known.end;
      // A range that goes on into the next block is met there again.
      if (known_.front().end > end_)
        break;
    }
    read_readable(at, end_);
  }

  void read_readable(std::uint64_t begin, std::uint64_t end) {
    found_.clear();
    read_around_unreadable_bytes(
        log_, begin, std::span(block_).subspan(begin - begin_, end - begin), grain_, found_);
    for (const ByteRange& range : found_)
      gaps_.push_back({range, false});
  }

  // The newlines that the search counted in the block, whose start is `grid_begin`, and that
  // this pass cannot see, are hidden by what only this pass found unreadable. A single one is
  // placed; more go to the first of it.
  void find_hidden_newlines(std::uint64_t grid_begin, BlockNewlines counted) {
    const auto unknown =
        std::find_if(gaps_.begin(), gaps_.end(), [](const Gap& gap) { return !gap.known; });
    if (unknown == gaps_.end())
      return;
    BlockNewlines seen;
    for_each_text([&](std::string_view text, std::uint64_t offset) {
      const BlockNewlines counted_here =
          count_newlines(without_final_newline(text, offset + text.size() == size_));
      seen.count += counted_here.count;
      seen.offset_sum += counted_here.offset_sum + counted_here.count * (offset - grid_begin);
    });
    if (counted.count <= seen.count)
      return;
    const std::uint64_t hidden = counted.count - seen.count;
    const std::uint64_t single = grid_begin + (counted.offset_sum - seen.offset_sum);
    const auto holder = std::find_if(unknown, gaps_.end(), [&](const Gap& gap) {
      return !gap.known && gap.range.begin <= single && single < gap.range.end;
    });
    if (hidden == 1 && holder != gaps_.end()) {
      holder->hidden_newlines = 1;
      holder->ends_with_newline = single + 1 == holder->range.end;
    } else {
      unknown->hidden_newlines = hidden;
    }
  }

  void write_block() {
    std::size_t gap = 0;
    for_each_text([&](std::string_view text, std::uint64_t offset) {
      lines_.write(text, offset);
      if (gap < gaps_.size()) {
        const Gap& unreadable = gaps_[gap++];
        lines_.write_unreadable(unreadable.range.end, unreadable.hidden_newlines,
                                unreadable.ends_with_newline);
      }
    });
  }

  // Calls `visit(text, offset)` for the readable bytes before each gap and after the last.
  template <typename Visit>
  void for_each_text(Visit visit) const {
    std::uint64_t at = begin_;
    for (const Gap& gap : gaps_) {
      visit(text(at, gap.range.begin), at);
      at = gap.range.end;
    }
    visit(text(at, end_), at);
  }

  std::string_view text(std::uint64_t begin, std::uint64_t end) const {
    return {block_.data() + (begin - begin_), static_cast<std::size_t>(end - begin)};
  }

  RandomAccessLog& log_;
  const std::uint64_t size_;
  const Tail& tail_;
  const std::size_t block_size_;
  const std::size_t grain_;
  // What the search found unreadable that is still ahead.
  std::span<const ByteRange> known_;
  LineWriter lines_;

  std::uint64_t begin_ = 0;
  std::uint64_t end_ = 0;
  std::vector<char> block_;
  std::vector<Gap> gaps_;
  std::vector<ByteRange> found_;
};

}  // namespace

void write_tail(RandomAccessLog& log, std::uint64_t size, const Tail& tail, std::size_t block_size,
                std::size_t grain, const TextSink& sink) {
  TailWriter(log, size, tail, block_size, grain, sink).run();
}

}  // namespace kelvo_lib

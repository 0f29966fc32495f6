#include "kelvo_lib/src/log/tail_writer.hpp"

#include <algorithm>
#include <span>
#include <string_view>
#include <vector>

#include "kelvo_lib/src/log/hidden_newlines.hpp"

namespace kelvo_lib {
namespace {

// Bytes of a block that cannot be read.
struct Gap {
  ByteRange range;
  // Whether the search met it, or only this pass.
  bool known = false;
  // The newlines within it that end lines: those the search counted that it hides and, where it
  // joins gaps, those read between them; and whether the last is its last byte.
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

  // The newlines that the search counted in the block, whose start is `grid_begin`, and that this
  // pass cannot see are hidden by what only this pass found unreadable. Gaps whose share of them
  // the count cannot tell apart become one, from the first to the last: each newline in it, hidden
  // or read, ends one replaced line, so that the lines around it keep their places.
  void find_hidden_newlines(std::uint64_t grid_begin, BlockNewlines counted) {
    std::vector<ByteRange> unknown;
    std::vector<std::size_t> unknown_at;
    for (std::size_t gap = 0; gap < gaps_.size(); ++gap) {
      if (!gaps_[gap].known) {
        unknown.push_back(gaps_[gap].range);
        unknown_at.push_back(gap);
      }
    }
    if (unknown.empty())
      return;
    BlockNewlines seen;
    for_each_text([&](std::string_view text, std::uint64_t offset) {
      const BlockNewlines counted_here =
          count_newlines(without_final_newline(text, offset + text.size() == size_));
      seen.count += counted_here.count;
      seen.offset_sum += counted_here.offset_sum + counted_here.count * (offset - grid_begin);
    });
    if (counted.count > seen.count)
      join_runs(place_hidden_newlines(unknown, grid_begin, counted, seen), unknown_at);
  }

  // Each run of the gaps that this pass alone found, numbered among those in `unknown_at`, becomes
  // one gap, which holds what lies between them.
  void join_runs(const std::vector<HiddenNewlineRun>& runs,
                 const std::vector<std::size_t>& unknown_at) {
    std::vector<Gap> joined;
    std::size_t next = 0;
    for (const HiddenNewlineRun& run : runs) {
      const std::size_t first = unknown_at[run.first_gap];
      const std::size_t last = unknown_at[run.last_gap];
      joined.insert(joined.end(), gaps_.begin() + next, gaps_.begin() + first);
      std::uint64_t newlines = run.newlines;
      for (std::size_t gap = first; gap < last; ++gap)
        newlines += count_newlines(text(gaps_[gap].range.end, gaps_[gap + 1].range.begin)).count;
      joined.push_back({{gaps_[first].range.begin, gaps_[last].range.end},
                        false,
                        newlines,
                        run.ends_with_newline});
      next = last + 1;
    }
    joined.insert(joined.end(), gaps_.begin() + next, gaps_.end());
    gaps_ = std::move(joined);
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

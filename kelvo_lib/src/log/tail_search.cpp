#include "kelvo_lib/src/log/tail_search.hpp"

#include <algorithm>
#include <optional>
#include <string_view>

#include "platform/text/utf8.hpp"

namespace kelvo_lib {
namespace {

class TailSearch {
 public:
  TailSearch(RandomAccessLog& log, std::uint64_t size, std::uint64_t lines, std::size_t block_size,
             std::size_t grain)
      : log_(log),
        size_(size),
        lines_(lines),
        block_size_(block_size),
        grain_(grain),
        line_end_(size) {}

  Tail run() {
    for (std::uint64_t block = (size_ - 1) / block_size_;; --block) {
      read_block(block * block_size_);
      if (search_block())
        break;
    }
    std::reverse(tail_.unreadable.begin(), tail_.unreadable.end());
    std::reverse(tail_.long_lines.begin(), tail_.long_lines.end());
    std::reverse(tail_.newlines_per_block.begin(), tail_.newlines_per_block.end());
    return std::move(tail_);
  }

 private:
  // The block before the one read last becomes the current block; that one is kept, since a line
  // found to be longer than a block is checked in both.
  void read_block(std::uint64_t begin) {
    std::swap(block_, later_block_);
    block_begin_ = begin;
    block_end_ = std::min(begin + block_size_, size_);
    block_.resize(block_end_ - block_begin_);
    block_unreadable_.clear();
    read_around_unreadable_bytes(log_, block_begin_, block_, grain_, block_unreadable_);
  }

  // Goes through the current block from its end to its start; returns whether the search is over:
  // all the lines sought have been found, or the log's start has been reached.
  bool search_block() {
    newlines_ = {};
    if (!block_unreadable_.empty() || !pass_over_block()) {
      std::uint64_t at = block_end_;
      for (auto range = block_unreadable_.rbegin(); range != block_unreadable_.rend(); ++range) {
        if (search_text(range->end, at))
          return true;
        meet_unreadable(*range);
        at = range->begin;
      }
      if (search_text(block_begin_, at))
        return true;
    }
    if (block_begin_ == 0) {
      // The log's first line is the oldest of those sought.
      end_line(0);
      tail_.start = 0;
      tail_.newlines_per_block.push_back(newlines_);
      return true;
    }
    line_goes_on();
    tail_.newlines_per_block.push_back(newlines_);
    return false;
  }

  // A readable block that does not hold the start of the lines goes by at the speed of a count:
  // all but the first and the last of its lines are whole in it, so shorter than a block.
  // Returns whether the block did not hold the start.
  bool pass_over_block() {
    const std::string_view text = without_final_newline(
        bytes(block_, block_begin_, block_begin_, block_end_), block_end_ == size_);
    const BlockNewlines counted = count_newlines(text);
    if (counted.count >= lines_ - found_)
      return false;
    if (counted.count > 0) {
      end_line(block_begin_ + text.rfind('\n') + 1);
      found_ += counted.count - 1;
      line_end_ = block_begin_ + text.find('\n') + 1;
    }
    newlines_ = counted;
    return true;
  }

  // Goes through readable bytes of the current block from `end` back to `begin`.
  bool search_text(std::uint64_t begin, std::uint64_t end) {
    const std::string_view text = bytes(block_, block_begin_, begin, end);
    // Text without a newline is passed over at the speed of a search, which is most of the work
    // when a line is long.
    if (text.find('\n') == std::string_view::npos)
      return false;
    for (std::size_t newline = text.rfind('\n'); newline != std::string_view::npos;
         newline = newline == 0 ? std::string_view::npos : text.rfind('\n', newline - 1)) {
      if (meet_newline(begin + newline))
        return true;
    }
    return false;
  }

  bool meet_newline(std::uint64_t newline) {
    // A final newline ends the last line and starts none.
    if (newline + 1 == size_)
      return false;
    if (end_line(newline + 1)) {
      // The block's count is of the lines' newlines, and this one ends the line before them.
      if (tail_.start < block_end_)
        tail_.newlines_per_block.push_back(newlines_);
      return true;
    }
    ++newlines_.count;
    newlines_.offset_sum += newline - block_begin_;
    return false;
  }

  void meet_unreadable(ByteRange range) {
    holds_unreadable_ = true;
    check_.reset();
    if (!tail_.unreadable.empty() && tail_.unreadable.back().begin == range.end)
      tail_.unreadable.back().begin = range.begin;
    else
      tail_.unreadable.push_back(range);
  }

  // The line whose end is known starts at `start`; returns whether it is the last one sought.
  bool end_line(std::uint64_t start) {
    if (line_end_ - start > block_size_) {
      tail_.long_lines.push_back(
          {start, line_end_, holds_unreadable_ || !long_line_is_valid(start)});
    }
    line_end_ = start;
    holds_unreadable_ = false;
    check_.reset();
    if (++found_ < lines_)
      return false;
    tail_.start = start;
    return true;
  }

  // A line longer than a block lies in the current block and the one after it, unless its check
  // began where it went on beyond them.
  bool long_line_is_valid(std::uint64_t start) {
    if (!check_)
      begin_check();
    check_->prepend(bytes(block_, block_begin_, start, std::min(line_end_, block_end_)));
    return check_->valid();
  }

  // The line goes on into the block before the current one: once it is longer than a block, its
  // bytes are checked as they go by.
  void line_goes_on() {
    if (holds_unreadable_)
      return;
    if (!check_ && line_end_ - block_begin_ <= block_size_)
      return;
    if (!check_)
      begin_check();
    check_->prepend(bytes(block_, block_begin_, block_begin_, std::min(line_end_, block_end_)));
  }

  void begin_check() {
    check_.emplace();
    if (line_end_ > block_end_)
      check_->prepend(bytes(later_block_, block_end_, block_end_, line_end_));
  }

  static std::string_view bytes(const std::vector<char>& block, std::uint64_t block_begin,
                                std::uint64_t begin, std::uint64_t end) {
    return {block.data() + (begin - block_begin), static_cast<std::size_t>(end - begin)};
  }

  RandomAccessLog& log_;
  const std::uint64_t size_;
  const std::uint64_t lines_;
  const std::size_t block_size_;
  const std::size_t grain_;

  std::vector<char> block_;
  std::vector<char> later_block_;
  std::uint64_t block_begin_ = 0;
  std::uint64_t block_end_ = 0;
  std::vector<ByteRange> block_unreadable_;
  BlockNewlines newlines_;

  // The line whose start is sought: where it ends, with its newline, and what is known of it.
  std::uint64_t line_end_;
  bool holds_unreadable_ = false;
  // The check of a line longer than a block, from where it began to the line's end.
  std::optional<platform::utf8::BackwardsCheck> check_;

  std::uint64_t found_ = 0;
  Tail tail_;
};

}  // namespace

Tail find_tail(RandomAccessLog& log, std::uint64_t size, std::uint64_t lines,
               std::size_t block_size, std::size_t grain) {
  return TailSearch(log, size, lines, block_size, grain).run();
}

}  // namespace kelvo_lib

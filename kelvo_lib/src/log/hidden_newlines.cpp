#include "kelvo_lib/src/log/hidden_newlines.hpp"

#include <algorithm>
#include <iterator>
#include <optional>
#include <ranges>

namespace kelvo_lib {
namespace {

// The bytes of the gaps, in order, as one sequence of offsets from the block's start.
class GapBytes {
 public:
  GapBytes(std::span<const ByteRange> gaps, std::uint64_t block_begin) {
    for (const ByteRange& gap : gaps) {
      const std::uint64_t length = gap.end - gap.begin;
      gaps_.push_back({size_, sum_before_end_, gap.begin - block_begin});
      size_ += length;
      sum_before_end_ += sum_of_run(gap.begin - block_begin, length);
    }
  }

  std::uint64_t size() const { return size_; }

  // The sum of the offsets of the bytes from the `begin`-th up to, not including, the `end`-th.
  std::uint64_t sum(std::uint64_t begin, std::uint64_t end) const {
    return sum_of_first(end) - sum_of_first(begin);
  }

 private:
  struct Gap {
    // How many bytes come before it, and the sum of their offsets.
    std::uint64_t bytes_before = 0;
    std::uint64_t sum_before = 0;
    std::uint64_t first_offset = 0;
  };

  // The sum of the offsets of `length` bytes in a row from `first`.
  static std::uint64_t sum_of_run(std::uint64_t first, std::uint64_t length) {
    return length * first + length * (length - 1) / 2;
  }

  std::uint64_t sum_of_first(std::uint64_t count) const {
    if (count == size_)
      return sum_before_end_;
    const auto gap = std::prev(std::upper_bound(
        gaps_.begin(), gaps_.end(), count,
        [](std::uint64_t value, const Gap& gap) { return value < gap.bytes_before; }));
    return gap->sum_before + sum_of_run(gap->first_offset, count - gap->bytes_before);
  }

  std::vector<Gap> gaps_;
  std::uint64_t size_ = 0;
  std::uint64_t sum_before_end_ = 0;
};

// How many of `hidden` newlines, whose offsets sum to `offset_sum`, lie among the first `cut` bytes
// of the gaps, where only one count agrees with that sum.
std::optional<std::uint64_t> newlines_before(const GapBytes& bytes, std::uint64_t cut,
                                             std::uint64_t hidden, std::uint64_t offset_sum) {
  const std::uint64_t size = bytes.size();
  if (hidden > size)
    return std::nullopt;
  const std::uint64_t fewest = hidden > size - cut ? hidden - (size - cut) : 0;
  const std::uint64_t most = std::min(hidden, cut);
  // With `before` of them before the cut, their offsets sum to no less than when they are the
  // first bytes on either side of it, and to no more than when they are the last. Both bounds fall
  // as `before` grows, since a newline moves from after the cut to before it: the counts that
  // agree with the sum are those from the first whose least sum is not above it to the last whose
  // greatest sum is not below it.
  const auto least_sum = [&](std::uint64_t before) {
    return bytes.sum(0, before) + bytes.sum(cut, cut + hidden - before);
  };
  const auto greatest_sum = [&](std::uint64_t before) {
    return bytes.sum(cut - before, cut) + bytes.sum(size - (hidden - before), size);
  };
  const auto counts = std::views::iota(fewest, most + 1);
  // The first count for which `holds` is false: it holds for the counts before it and no other.
  const auto first_not = [&](auto holds) {
    return fewest +
           static_cast<std::uint64_t>(std::ranges::partition_point(counts, holds) - counts.begin());
  };
  const std::uint64_t first =
      first_not([&](std::uint64_t before) { return least_sum(before) > offset_sum; });
  const std::uint64_t beyond_last =
      first_not([&](std::uint64_t before) { return greatest_sum(before) >= offset_sum; });
  if (first + 1 != beyond_last)
    return std::nullopt;
  return first;
}

}  // namespace

std::vector<HiddenNewlineRun> place_hidden_newlines(std::span<const ByteRange> gaps,
                                                    std::uint64_t block_begin,
                                                    BlockNewlines counted, BlockNewlines seen) {
  std::vector<HiddenNewlineRun> runs;
  if (gaps.empty())
    return runs;
  const GapBytes bytes(gaps, block_begin);
  const std::uint64_t hidden = counted.count > seen.count ? counted.count - seen.count : 0;
  const bool consistent = counted.offset_sum >= seen.offset_sum;
  const std::uint64_t offset_sum = counted.offset_sum - seen.offset_sum;
  // How many of the hidden newlines lie before the `cut`-th byte, where that is known and does
  // not contradict what is known before it.
  const auto known_before = [&](std::uint64_t cut,
                                std::uint64_t at_least) -> std::optional<std::uint64_t> {
    if (!consistent)
      return std::nullopt;
    const auto before = newlines_before(bytes, cut, hidden, offset_sum);
    if (!before || *before < at_least)
      return std::nullopt;
    return before;
  };

  HiddenNewlineRun run;
  std::uint64_t before_run = 0;
  std::uint64_t cut = 0;
  for (std::size_t gap = 0; gap < gaps.size(); ++gap) {
    cut += gaps[gap].end - gaps[gap].begin;
    const bool last = gap + 1 == gaps.size();
    // All the newlines hidden are hidden before the end of the last gap.
    const auto before_end = last ? std::optional(hidden) : known_before(cut, before_run);
    if (!before_end)
      continue;
    const auto before_last_byte = known_before(cut - 1, before_run);
    run.last_gap = gap;
    run.newlines = *before_end - before_run;
    run.ends_with_newline = before_last_byte && *before_last_byte + 1 == *before_end;
    runs.push_back(run);
    run.first_gap = gap + 1;
    before_run = *before_end;
  }
  return runs;
}

}  // namespace kelvo_lib

/*
 * Tests place_hidden_newlines in two ways. A table of cases checks the runs that a count and an
 * offset sum give, compared as the strings that describe writes. An exhaustive pass tries every
 * gap layout within nine bytes and every placement of newlines in those gaps. It checks that the
 * runs tile the gaps in order and that each run holds exactly the newlines the placement puts
 * there.
 */
#include "kelvo_lib/src/log/hidden_newlines.hpp"

#include <bit>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace kelvo_lib {
namespace {

// Writes each run as "[first-last: newlines]", adding ", ends" when its last byte is a newline, so
// that a mismatch shows as one readable string beside the case's `what`.
std::string describe(const std::vector<HiddenNewlineRun>& runs) {
  std::string text;
  for (const HiddenNewlineRun& run : runs) {
    text += "[" + std::to_string(run.first_gap) + "-" + std::to_string(run.last_gap) + ": " +
            std::to_string(run.newlines) + (run.ends_with_newline ? ", ends" : "") + "]";
  }
  return text;
}

TEST(HiddenNewlines, RunsEndWhereTheCountAndTheSumTellWhatLiesBefore) {
  // `counted` and `seen` are {count, offset_sum}. For example, take gaps {0,2},{4,6} with one
  // newline at offset 1: at the cut after two gap bytes, only one newline before it fits the sum
  // 1, and at the cut one byte earlier none does, so the first run ends with the newline.
  const struct {
    std::string what;
    std::vector<ByteRange> gaps;
    std::uint64_t block_begin;
    BlockNewlines counted;
    BlockNewlines seen;
    std::string expected;
  } cases[] = {
      {"one newline, placed by its offset",
       {{0, 2}, {4, 6}},
       0,
       {1, 1},
       {},
       "[0-0: 1, ends][1-1: 0]"},
      {"one newline in the later gap", {{0, 2}, {4, 6}}, 0, {1, 4}, {}, "[0-0: 0][1-1: 1]"},
      {"as many newlines as bytes",
       {{4099, 4100}, {8199, 8200}},
       0,
       {2, 4099 + 8199},
       {},
       "[0-0: 1, ends][1-1: 1, ends]"},
      {"offsets from the block's start",
       {{65536 + 3, 65536 + 4}, {65536 + 9, 65536 + 10}},
       65536,
       {5, 3 + 9 + 20},
       {3, 20},
       "[0-0: 1, ends][1-1: 1, ends]"},
      // 0 + 3 or 1 + 2, but 3 and 1 only with 0 + 4.
      {"a last byte that only the sum tells", {{0, 4}}, 0, {2, 4}, {}, "[0-0: 2, ends]"},
      {"a last byte that the sum does not tell", {{0, 4}}, 0, {2, 3}, {}, "[0-0: 2]"},
      // 0 + 5 or 1 + 4: one before the cut either way.
      {"counts that the sum tells, offsets it does not",
       {{0, 2}, {4, 6}},
       0,
       {2, 5},
       {},
       "[0-0: 1][1-1: 1]"},
      // 0 + 7 or 3 + 4.
      {"counts that the sum does not tell", {{0, 1}, {3, 5}, {7, 8}}, 0, {2, 7}, {}, "[0-2: 2]"},
      {"a cut told after an untold one",
       {{0, 1}, {3, 5}, {7, 8}, {20, 21}},
       0,
       {3, 27},
       {},
       "[0-2: 2][3-3: 1, ends]"},
      {"more newlines than bytes", {{0, 1}, {5, 6}}, 0, {3, 6}, {}, "[0-1: 3]"},
      {"a sum no placement reaches", {{0, 1}, {5, 6}}, 0, {1, 3}, {}, "[0-1: 1]"},
      {"a sum below what was seen", {{0, 1}, {5, 6}}, 0, {2, 3}, {1, 8}, "[0-1: 1]"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(describe(place_hidden_newlines(c.gaps, c.block_begin, c.counted, c.seen)), c.expected)
        << c.what;
  }
}

// Every set of gaps in a few bytes, with every placement of newlines in them: each run holds as
// many as the placement puts there, and ends with one only where the placement does.
TEST(HiddenNewlines, RunsAgreeWithEveryPlacementOfTheNewlines) {
  constexpr unsigned kBytes = 9;
  // Each set bit of `gap_bytes` marks a gap byte at that offset; starting from 1 guarantees at
  // least one gap.
  for (unsigned gap_bytes = 1; gap_bytes < 1u << kBytes; ++gap_bytes) {
    std::vector<ByteRange> gaps;
    for (unsigned at = 0; at < kBytes; ++at) {
      if ((gap_bytes >> at & 1) == 0)
        continue;
      // A byte right after the previous gap's end extends that gap, so adjacent bytes form one
      // range: mask 0b110 gives the single gap {1,3}.
      if (!gaps.empty() && gaps.back().end == at)
        ++gaps.back().end;
      else
        gaps.push_back({at, at + 1});
    }
    // The placements: subsets of the gaps' bytes.
    for (unsigned newlines = gap_bytes;; newlines = (newlines - 1) & gap_bytes) {
      // `newlines` walks every subset of `gap_bytes` once, from the full set down to 0, via
      // (newlines - 1) & gap_bytes. Its count and offset sum stand for the search's report; with
      // `seen` empty, all of them are hidden.
      BlockNewlines hidden;
      for (unsigned at = 0; at < kBytes; ++at) {
        if ((newlines >> at & 1) != 0) {
          ++hidden.count;
          hidden.offset_sum += at;
        }
      }
      const auto runs = place_hidden_newlines(gaps, 0, hidden, {});
      ASSERT_FALSE(runs.empty());
      EXPECT_EQ(runs.front().first_gap, 0u);
      EXPECT_EQ(runs.back().last_gap, gaps.size() - 1);
      for (std::size_t run = 0; run < runs.size(); ++run) {
        if (run > 0) {
          EXPECT_EQ(runs[run].first_gap, runs[run - 1].last_gap + 1);
        }
        const std::uint64_t begin = gaps[runs[run].first_gap].begin;
        const std::uint64_t end = gaps[runs[run].last_gap].end;
        // (1u << end) - (1u << begin) sets the bits begin..end-1: begin 2 and end 5 give 0b11100.
        // The bytes between a run's gaps are never in `newlines`, so they add nothing.
        const unsigned placed = newlines & ((1u << end) - (1u << begin));
        EXPECT_EQ(runs[run].newlines, static_cast<std::uint64_t>(std::popcount(placed)))
            << "gaps " << gap_bytes << ", newlines " << newlines << ", run " << run;
        // This is checked one way only: a run may leave the flag false even when its last byte is
        // a newline that the sum does not pin down.
        if (runs[run].ends_with_newline) {
          EXPECT_NE(newlines >> (end - 1) & 1, 0u)
              << "gaps " << gap_bytes << ", newlines " << newlines << ", run " << run;
        }
      }
      // The empty placement is the last subset; without the break, (0 - 1) & gap_bytes would start
      // the walk over.
      if (newlines == 0)
        break;
    }
  }
}

}  // namespace
}  // namespace kelvo_lib

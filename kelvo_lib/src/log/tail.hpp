#pragma once

// What the search backwards from a log's end finds of its last lines (tail_search.hpp), for the
// pass forwards that hands them over (tail_writer.hpp).

#include <cstdint>
#include <string_view>
#include <vector>

#include "kelvo_lib/src/log/unreadable_bytes.hpp"

namespace kelvo_lib {

// The newlines of one block that end one of the last lines and start another.
struct BlockNewlines {
  std::uint32_t count = 0;
  // Of their offsets from the block's start: where a single one lies, should it not be seen.
  std::uint64_t offset_sum = 0;
};

// The text without a final newline where it ends the log: that newline ends the last line and
// starts none.
std::string_view without_final_newline(std::string_view text, bool ends_log);

// Counts the newlines of `text`, summing their offsets in it.
BlockNewlines count_newlines(std::string_view text);

// A line longer than a block.
struct LongLine {
  std::uint64_t start = 0;
  // Just after its newline, or the log's end.
  std::uint64_t end = 0;
  // It is not UTF-8 or holds an unreadable byte.
  bool replaced = false;
};

// The last lines as the search found them: where they start, and what the pass forwards cannot
// learn again when it gets there. Besides two blocks, the search holds no more than that.
struct Tail {
  // Where the first of the lines starts.
  std::uint64_t start = 0;
  // What could not be read of the lines, in order. The line that holds an unreadable byte is one
  // line, whatever it spans, and is replaced.
  std::vector<ByteRange> unreadable;
  // The lines longer than a block, in order: the pass forwards hands such a line over while it
  // reads it, so must know beforehand whether to replace it.
  std::vector<LongLine> long_lines;
  // For each block from the one that holds `start`. Should a read of the pass forwards fail where
  // the search's did not, the newlines that it hides still end lines, so that each line keeps its
  // place: the lines that hold unreadable bytes are replaced and the others come back as they
  // stand. Where the count cannot tell which of several unreadable places of a block hides which
  // newline, the lines from the first of them to the last are replaced, and the line after them
  // may be (hidden_newlines.hpp).
  std::vector<BlockNewlines> newlines_per_block;
};

}  // namespace kelvo_lib

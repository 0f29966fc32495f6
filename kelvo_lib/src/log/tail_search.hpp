#pragma once

// The search backwards from a log's end for where its last lines start: the first of two passes
// over them, the second of which reads them forwards and hands them over (tail_writer.hpp).

#include <cstddef>
#include <cstdint>
#include <vector>

#include "kelvo_lib/src/log/random_access_log.hpp"
#include "kelvo_lib/src/log/unreadable_bytes.hpp"

namespace kelvo_lib {

// The newlines of one block that end one of the last lines and start another.
struct BlockNewlines {
  std::uint32_t count = 0;
  // Of their offsets from the block's start: where a single one lies, should it not be seen.
  std::uint64_t offset_sum = 0;
};

// The last lines as the search found them: where they start, and what the pass forwards cannot
// learn again when it gets there. Besides two blocks, the search holds no more than that.
struct Tail {
  // Where the first of the lines starts.
  std::uint64_t start = 0;
  // What could not be read of the lines, in order. The line that holds an unreadable byte is one
  // line, whatever it spans, and is replaced.
  std::vector<ByteRange> unreadable;
  // Where each line longer than a block starts that is to be replaced, because it is not UTF-8 or
  // holds an unreadable byte, in order: the pass forwards hands such a line over while it reads
  // it, so must know that before it starts.
  std::vector<std::uint64_t> replaced_long_lines;
  // For each block from the one that holds `start`. Should a read of the pass forwards fail where
  // the search's did not, the lines that it hides are still replaced one by one.
  std::vector<BlockNewlines> newlines_per_block;
};

// Finds the last `lines` lines of a log of `size` bytes (both more than 0), reading it backwards
// in blocks of `block_size` bytes aligned in the file; an unreadable byte is bounded within its
// piece of `grain` bytes, which divides a block. A line ends with a newline that can be read or
// with the end of the log.
Tail find_tail(RandomAccessLog& log, std::uint64_t size, std::uint64_t lines,
               std::size_t block_size, std::size_t grain);

}  // namespace kelvo_lib

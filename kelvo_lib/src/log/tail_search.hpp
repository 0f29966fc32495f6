#pragma once

// The search backwards from a log's end for where its last lines start: the first of two passes
// over them, the second of which reads them forwards and hands them over (tail_writer.hpp).

#include <cstddef>
#include <cstdint>

#include "kelvo_lib/src/log/random_access_log.hpp"
#include "kelvo_lib/src/log/tail.hpp"

namespace kelvo_lib {

// Finds the last `lines` lines of a log of `size` bytes (both more than 0), reading it backwards
// in blocks of `block_size` bytes aligned in the file; an unreadable byte is bounded within its
// piece of `grain` bytes, which divides a block. A line ends with a newline that can be read or
// with the end of the log.
Tail find_tail(RandomAccessLog& log, std::uint64_t size, std::uint64_t lines,
               std::size_t block_size, std::size_t grain);

}  // namespace kelvo_lib

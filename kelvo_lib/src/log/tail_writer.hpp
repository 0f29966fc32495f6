#pragma once

// The pass forwards over a log's last lines, after the search backwards found them
// (tail_search.hpp): reads them a block at a time and hands them over.

#include <cstddef>
#include <cstdint>

#include "kelvo_lib/src/log/line_writer.hpp"
#include "kelvo_lib/src/log/random_access_log.hpp"
#include "kelvo_lib/src/log/tail_search.hpp"

namespace kelvo_lib {

// Hands the lines of `tail`, in a log of `size` bytes, over to `sink`, reading them in the blocks
// and with the grain that the search used. What the search found unreadable is not read again.
void write_tail(RandomAccessLog& log, std::uint64_t size, const Tail& tail, std::size_t block_size,
                std::size_t grain, const TextSink& sink);

}  // namespace kelvo_lib

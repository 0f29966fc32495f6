#pragma once

// The last lines of a log file, found by reading it backwards from its end so that a huge log
// costs no more than its tail. A line ends with a newline or with the end of the file.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

#include "kelvo_lib/src/error/library_error.hpp"
#include "platform/os/file.hpp"

namespace kelvo_lib {

inline constexpr std::size_t kLogChunkSize = 4096;
// read_last_lines reads in blocks of this size and holds one at a time.
inline constexpr std::size_t kLastLinesBlockSize = 64 * 1024;

// Positions the file just after the (lines + 1)-th newline counted from its end, so that the
// last `lines` lines (and an unfinished last line) follow. Returns true when the file has no
// such newline: it is then positioned at its start and the whole file follows.
Result<bool> seek_to_last_lines(platform::os::File& file, std::uint64_t lines,
                                std::size_t chunk_size = kLogChunkSize);

// Receives a text in pieces.
using TextSink = std::function<void(std::string_view piece)>;

// Hands the last `lines` lines to `sink`, oldest first and joined by "\n", each without its
// newline and a carriage return before it. A line that is not UTF-8 reads as "Kelvo: Failed to
// read line.". The tail is read twice, a block at a time: backwards to find its start and check
// its lines, then forwards to hand it over; besides the block, only the start of each line that
// is not UTF-8 is kept. A failed read ends the scan with that text in place of what it could not
// read: the older lines when their start was being sought, else the line being read and the newer
// ones. Fails only when the file's end cannot be found, before anything is handed over.
Result<void> read_last_lines(platform::os::File& file, std::uint64_t lines, const TextSink& sink,
                             std::size_t block_size = kLastLinesBlockSize);

}  // namespace kelvo_lib

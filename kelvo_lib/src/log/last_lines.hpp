#pragma once

// The last lines of a log file, found by reading it backwards from its end so that a huge log
// costs no more than its tail. A line ends with a newline or with the end of the file.

#include <cstddef>
#include <cstdint>

#include "kelvo_lib/src/error/library_error.hpp"
#include "kelvo_lib/src/log/line_writer.hpp"
#include "kelvo_lib/src/log/random_access_log.hpp"
#include "kelvo_lib/src/log/unreadable_bytes.hpp"
#include "platform/os/file.hpp"

namespace kelvo_lib {

inline constexpr std::size_t kLogChunkSize = 4096;
// read_last_lines reads in blocks of this size and holds two at a time.
inline constexpr std::size_t kLastLinesBlockSize = 64 * 1024;

// Positions the log just after the (lines + 1)-th newline counted from its end, so that the
// last `lines` lines (and an unfinished last line) follow. Returns true when the log has no
// such newline: it is then positioned at its start and the whole log follows. Reads in chunks of
// `chunk_size` bytes, which is more than 0: 0 is taken as 1.
Result<bool> seek_to_last_lines(RandomAccessLog& log, std::uint64_t lines,
                                std::size_t chunk_size = kLogChunkSize);

inline Result<bool> seek_to_last_lines(platform::os::File& file, std::uint64_t lines) {
  LogFile log(file);
  return seek_to_last_lines(log, lines);
}

// Hands the last `lines` lines to `sink`, oldest first and joined by "\n", each without its
// newline and a carriage return before it. A line that is not UTF-8, or that holds a byte that
// cannot be read, reads as "Kelvo: Failed to read line." and counts as one line, whatever it
// spans; the other lines are unaffected. The tail is read twice, in blocks aligned in the file:
// backwards to find where it starts, then forwards to hand the lines over, each line that fits a
// block whole; a longer line is handed over as it is read. Where a read fails, it is read again
// in smaller pieces, so that only the bytes that cannot be read are lost, bounded within their
// piece of `grain` bytes (see unreadable_bytes.hpp). Should a read fail only while the lines are
// handed over, every line keeps its place (see tail.hpp), and what of a longer line was handed
// over stays and the replacement ends it. Memory does not grow with the number of lines. Fails
// only when the log's end cannot be found, before anything is handed over. `block_size` and
// `grain` are more than 0, and the grain divides the block: a block of 0 is taken as 1 byte, and
// a grain that does not divide the block as the block.
Result<void> read_last_lines(RandomAccessLog& log, std::uint64_t lines, const TextSink& sink,
                             std::size_t block_size = kLastLinesBlockSize,
                             std::size_t grain = kReadFailureGrain);

inline Result<void> read_last_lines(platform::os::File& file, std::uint64_t lines,
                                    const TextSink& sink) {
  LogFile log(file);
  return read_last_lines(log, lines, sink);
}

}  // namespace kelvo_lib

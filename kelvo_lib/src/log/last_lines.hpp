#pragma once

// The last lines of a log file, found by reading it backwards from its end so that a huge log
// costs no more than its tail. A line ends with a newline or with the end of the file.

#include <cstddef>
#include <cstdint>
#include <string>

#include "kelvo_lib/src/error/library_error.hpp"
#include "platform/os/file.hpp"

namespace kelvo_lib {

inline constexpr std::size_t kLogChunkSize = 4096;

// Positions the file just after the (lines + 1)-th newline counted from its end, so that the
// last `lines` lines (and an unfinished last line) follow. Returns true when the file has no
// such newline: it is then positioned at its start and the whole file follows.
Result<bool> seek_to_last_lines(platform::os::File& file, std::uint64_t lines,
                                std::size_t chunk_size = kLogChunkSize);

// The last `lines` lines joined by "\n", each without its newline and a carriage return before
// it. A line that is not UTF-8 reads as "Kelvo: Failed to read line."; a failed read ends the
// lines with that text too. Fails only when the file's end cannot be found.
Result<std::string> read_last_lines(platform::os::File& file, std::uint64_t lines,
                                    std::size_t chunk_size = kLogChunkSize);

}  // namespace kelvo_lib

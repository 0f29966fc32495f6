#pragma once

// Reading a log of which some bytes may not be readable, as on a disk with a bad sector: a read
// that fails is read again in smaller pieces, so that a byte that cannot be read costs no more
// than the bytes around it.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "kelvo_lib/src/log/random_access_log.hpp"

namespace kelvo_lib {

// The bytes from `begin` up to, not including, `end`.
struct ByteRange {
  std::uint64_t begin = 0;
  std::uint64_t end = 0;

  bool operator==(const ByteRange&) const = default;
};

// A disk fails a sector at a time, and sectors are no larger than this and aligned to it.
inline constexpr std::size_t kReadFailureGrain = 4096;

// Fills `buffer` with the bytes at `offset`, reading around those that cannot be read. A read
// that fails is read again in halves, split where the file's pieces of `grain` bytes meet, down
// to such pieces; in a piece that still fails, the readable runs at its start and at its end are
// measured by reading ever longer ones, and what lies between them counts as unreadable. So a
// read that fails once and not again loses nothing, and an unreadable range costs a few reads for
// each of its pieces. Appends the unreadable ranges to `unreadable` in order, joining those that
// meet; every other byte of `buffer` holds the log's.
void read_around_unreadable_bytes(RandomAccessLog& log, std::uint64_t offset,
                                  std::span<char> buffer, std::size_t grain,
                                  std::vector<ByteRange>& unreadable);

}  // namespace kelvo_lib

#include "kelvo_lib/src/log/last_lines.hpp"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "kelvo_lib/src/log/tail_search.hpp"
#include "kelvo_lib/src/log/tail_writer.hpp"

namespace kelvo_lib {
namespace {

using platform::IoError;

// Reads the log backwards from `end` in chunks of at most `chunk_size` bytes and hands their
// bytes to `visit(piece, after_newline)` from the last to the first, cut at each newline: a piece
// that follows a newline comes with the offset just after that newline, the bytes before a
// chunk's first newline without one. A visit that returns true ends the reading. Returns whether
// one did.
template <typename Visit>
platform::Expected<bool, IoError> read_backwards(RandomAccessLog& log, std::uint64_t end,
                                                 std::size_t chunk_size, Visit visit) {
  std::vector<char> buffer;
  while (end > 0) {
    const auto length = static_cast<std::size_t>(std::min<std::uint64_t>(chunk_size, end));
    end -= length;
    buffer.resize(length);
    if (auto read = read_exactly(log, end, buffer); !read)
      return platform::Unexpected{std::move(read).error()};
    // A chunk without a newline is passed over at the speed of a search, which is most of the
    // work when a line is long.
    std::string_view rest(buffer.data(), length);
    if (rest.find('\n') != std::string_view::npos) {
      for (std::size_t newline = rest.rfind('\n'); newline != std::string_view::npos;
           newline = rest.rfind('\n')) {
        if (visit(rest.substr(newline + 1), std::optional(end + newline + 1)))
          return true;
        rest = rest.substr(0, newline);
      }
    }
    if (visit(rest, std::optional<std::uint64_t>()))
      return true;
  }
  return false;
}

// A size of 0 reads nothing, so that reading by it would never end.
std::size_t at_least_one(std::size_t size) {
  return std::max<std::size_t>(size, 1);
}

// The grain when it divides a block, else the block.
std::size_t grain_within(std::size_t block_size, std::size_t grain) {
  return grain != 0 && block_size % grain == 0 ? grain : block_size;
}

}  // namespace

Result<bool> seek_to_last_lines(RandomAccessLog& log, std::uint64_t lines, std::size_t chunk_size) {
  auto start = log.seek_to_end();
  if (!start) {
    return platform::Unexpected{
        LibraryError::Io{"seeking to start of file", std::move(start).error()}};
  }
  std::uint64_t seen = 0;
  std::uint64_t target = 0;
  auto found = read_backwards(log, *start, at_least_one(chunk_size),
                              [&](std::string_view, std::optional<std::uint64_t> after) {
                                if (!after)
                                  return false;
                                if (seen == lines) {
                                  target = *after;
                                  return true;
                                }
                                ++seen;
                                return false;
                              });
  if (!found) {
    return platform::Unexpected{
        LibraryError::Io{"reading next log chunk", std::move(found).error()}};
  }
  if (auto moved = log.seek_to(target); !moved) {
    return platform::Unexpected{
        LibraryError::Io{"seeking to correct position", std::move(moved).error()}};
  }
  return !*found;
}

Result<void> read_last_lines(RandomAccessLog& log, std::uint64_t lines, const TextSink& sink,
                             std::size_t block_size, std::size_t grain) {
  auto size = log.seek_to_end();
  if (!size) {
    return platform::Unexpected{
        LibraryError::Io{"seeking to the end of the log file", std::move(size).error()}};
  }
  if (lines == 0 || *size == 0)
    return {};
  block_size = at_least_one(block_size);
  grain = grain_within(block_size, grain);
  const Tail tail = find_tail(log, *size, lines, block_size, grain);
  write_tail(log, *size, tail, block_size, grain, sink);
  return {};
}

}  // namespace kelvo_lib

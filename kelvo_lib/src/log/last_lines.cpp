#include "kelvo_lib/src/log/last_lines.hpp"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/text/utf8.hpp"

namespace kelvo_lib {
namespace {

using platform::IoError;

constexpr std::string_view kUnreadableLine = "Kelvo: Failed to read line.";

// Reads the `length` bytes at `offset`; a file that shrank meanwhile is a failure too.
platform::Expected<std::string_view, IoError> read_block(platform::os::File& file,
                                                         std::uint64_t offset, std::size_t length,
                                                         std::vector<char>& buffer) {
  buffer.resize(length);
  auto got = file.read_at(offset, buffer);
  if (!got)
    return platform::Unexpected{std::move(got).error()};
  if (*got < length) {
    return platform::Unexpected{platform::IoError::custom(platform::IoErrorKind::UnexpectedEof,
                                                          "the log file shrank while it was read")};
  }
  return std::string_view(buffer.data(), length);
}

// A whole block, or the `remaining` bytes when they are fewer.
std::size_t next_block_length(std::uint64_t remaining, std::size_t block_size) {
  return static_cast<std::size_t>(std::min<std::uint64_t>(block_size, remaining));
}

// Reads the file backwards from `end` in chunks of at most `chunk_size` bytes and hands their
// bytes to `visit(piece, after_newline)` from the last to the first, cut at each newline: a piece
// that follows a newline comes with the offset just after that newline, the bytes before a
// chunk's first newline without one. A visit that returns true ends the reading. Returns whether
// one did.
template <typename Visit>
platform::Expected<bool, IoError> read_backwards(platform::os::File& file, std::uint64_t end,
                                                 std::size_t chunk_size, Visit visit) {
  std::vector<char> buffer;
  while (end > 0) {
    const std::size_t length = next_block_length(end, chunk_size);
    end -= length;
    auto chunk = read_block(file, end, length, buffer);
    if (!chunk)
      return platform::Unexpected{std::move(chunk).error()};
    // A chunk without a newline is passed over at the speed of a search, which is most of the
    // work when a line is long.
    std::string_view rest = *chunk;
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

// The last lines as the search backwards from the end found them.
struct Tail {
  std::uint64_t start = 0;
  // Reading failed before the start of all the lines sought was found.
  bool unreadable_before = false;
  // The starts of the lines that are not UTF-8, the last first.
  std::vector<std::uint64_t> invalid_lines;
};

// Finds where the last `lines` lines start, and checks them on the way.
Tail find_tail(platform::os::File& file, std::uint64_t size, std::uint64_t lines,
               std::size_t block_size) {
  Tail tail;
  tail.start = size;
  std::uint64_t found = 0;
  // The line whose start is sought.
  platform::utf8::BackwardsCheck line;
  auto start_found = [&](std::uint64_t start) {
    if (!line.valid())
      tail.invalid_lines.push_back(start);
    line = {};
    tail.start = start;
    return ++found == lines;
  };
  auto reached = read_backwards(file, size, block_size,
                                [&](std::string_view piece, std::optional<std::uint64_t> after) {
                                  line.prepend(piece);
                                  // A final newline ends the last line and starts none.
                                  return after && *after < size && start_found(*after);
                                });
  if (!reached)
    tail.unreadable_before = true;
  else if (!*reached && size > 0)
    start_found(0);
  return tail;
}

// Hands the lines from a line's start to `end` over to the sink, each as it stands or replaced.
class LineWriter {
 public:
  LineWriter(platform::os::File& file, std::uint64_t end, std::size_t block_size,
             const TextSink& sink, std::vector<std::uint64_t> invalid_lines)
      : file_(file),
        end_(end),
        block_size_(block_size),
        sink_(sink),
        invalid_lines_(std::move(invalid_lines)) {}

  void write_unreadable_line() {
    separate_line();
    sink_(kUnreadableLine);
  }

  void write_lines_from(std::uint64_t offset) {
    std::vector<char> buffer;
    while (offset < end_) {
      auto block = read_block(file_, offset, next_block_length(end_ - offset, block_size_), buffer);
      if (!block) {
        // A line that is replaced already needs no more.
        if (!line_open_ || !line_invalid_)
          write_unreadable_line();
        return;
      }
      write_block(*block, offset);
      offset += block->size();
    }
    if (held_return_)
      hand_over("\r");
  }

 private:
  void separate_line() {
    if (!first_line_)
      sink_("\n");
    first_line_ = false;
  }

  void start_line(std::uint64_t start) {
    while (!invalid_lines_.empty() && invalid_lines_.back() < start)
      invalid_lines_.pop_back();
    line_invalid_ = !invalid_lines_.empty() && invalid_lines_.back() == start;
    line_open_ = true;
    separate_line();
    if (line_invalid_)
      sink_(kUnreadableLine);
  }

  void write_block(std::string_view block, std::uint64_t offset) {
    for (std::size_t at = 0; at < block.size();) {
      if (!line_open_)
        start_line(offset + at);
      const std::size_t newline = block.find('\n', at);
      const bool ends_line = newline != std::string_view::npos;
      const std::string_view piece = block.substr(at, ends_line ? newline - at : block.npos);
      if (!line_invalid_)
        write_text(piece, ends_line);
      line_open_ = !ends_line;
      at = ends_line ? newline + 1 : block.size();
    }
  }

  // A carriage return before a newline is dropped; one at the end of a piece waits for the next
  // piece to tell.
  void write_text(std::string_view piece, bool ends_line) {
    if (held_return_ && !(ends_line && piece.empty()))
      hand_over("\r");
    held_return_ = false;
    if (piece.ends_with('\r')) {
      piece.remove_suffix(1);
      held_return_ = !ends_line;
    }
    hand_over(piece);
  }

  void hand_over(std::string_view piece) {
    if (!piece.empty())
      sink_(piece);
  }

  platform::os::File& file_;
  std::uint64_t end_;
  std::size_t block_size_;
  const TextSink& sink_;
  // The starts of the lines that are not UTF-8, the last first.
  std::vector<std::uint64_t> invalid_lines_;
  bool first_line_ = true;
  bool line_open_ = false;
  bool line_invalid_ = false;
  bool held_return_ = false;
};

}  // namespace

Result<bool> seek_to_last_lines(platform::os::File& file, std::uint64_t lines,
                                std::size_t chunk_size) {
  auto start = file.seek_to_end();
  if (!start) {
    return platform::Unexpected{
        LibraryError::Io{"seeking to start of file", std::move(start).error()}};
  }
  std::uint64_t seen = 0;
  std::uint64_t target = 0;
  auto found = read_backwards(file, *start, chunk_size,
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
  if (auto moved = file.seek_to(target); !moved) {
    return platform::Unexpected{
        LibraryError::Io{"seeking to correct position", std::move(moved).error()}};
  }
  return !*found;
}

Result<void> read_last_lines(platform::os::File& file, std::uint64_t lines, const TextSink& sink,
                             std::size_t block_size) {
  auto size = file.seek_to_end();
  if (!size) {
    return platform::Unexpected{
        LibraryError::Io{"seeking to the end of the log file", std::move(size).error()}};
  }
  if (lines == 0)
    return {};
  Tail tail = find_tail(file, *size, lines, block_size);
  LineWriter writer(file, *size, block_size, sink, std::move(tail.invalid_lines));
  if (tail.unreadable_before)
    writer.write_unreadable_line();
  writer.write_lines_from(tail.start);
  return {};
}

}  // namespace kelvo_lib

#include "kelvo_lib/src/log/last_lines.hpp"

#include <algorithm>
#include <deque>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/text/utf8.hpp"

namespace kelvo_lib {
namespace {

using platform::IoError;

constexpr std::string_view kUnreadableLine = "Kelvo: Failed to read line.";

// Reads the `length` bytes at `offset`; a log that shrank meanwhile is a failure too.
platform::Expected<std::string_view, IoError> read_block(RandomAccessLog& log, std::uint64_t offset,
                                                         std::size_t length,
                                                         std::vector<char>& buffer) {
  buffer.resize(length);
  auto got = log.read_at(offset, buffer);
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
    const std::size_t length = next_block_length(end, chunk_size);
    end -= length;
    auto chunk = read_block(log, end, length, buffer);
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

// Where one of the last lines starts, as the search backwards from the end found it, and whether
// its bytes are UTF-8, in one word: the lines sought may be many. A file's offsets fit 63 bits.
class LineStart {
 public:
  LineStart(std::uint64_t offset, bool valid) : word_(offset << 1 | (valid ? 1 : 0)) {}

  std::uint64_t offset() const { return word_ >> 1; }
  bool valid() const { return (word_ & 1) != 0; }

 private:
  std::uint64_t word_;
};

// The last lines as the search backwards from the end found them.
struct Tail {
  // Reading failed before the start of all the lines sought was found.
  bool unreadable_before = false;
  // The last line first. A deque grows without moving what it holds, which touches half the
  // memory of a vector that doubles when a great many lines are sought.
  std::deque<LineStart> lines;
};

// Finds where the last `lines` lines start, and checks them on the way.
Tail find_tail(RandomAccessLog& log, std::uint64_t size, std::uint64_t lines,
               std::size_t block_size) {
  Tail tail;
  // The line whose start is sought.
  platform::utf8::BackwardsCheck line;
  auto start_found = [&](std::uint64_t start) {
    tail.lines.emplace_back(start, line.valid());
    line = {};
    return tail.lines.size() == lines;
  };
  auto reached = read_backwards(log, size, block_size,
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

// A line's bytes without its newline and a carriage return before it.
std::string_view line_text(std::string_view bytes) {
  if (bytes.ends_with('\n')) {
    bytes.remove_suffix(1);
    if (bytes.ends_with('\r'))
      bytes.remove_suffix(1);
  }
  return bytes;
}

// Hands lines over to the sink, each as it stands or replaced, joined by "\n".
class LineWriter {
 public:
  LineWriter(RandomAccessLog& log, std::size_t block_size, const TextSink& sink)
      : log_(log), block_size_(block_size), sink_(sink) {}

  void write_unreadable_line() {
    separate_line();
    sink_(kUnreadableLine);
  }

  // The lines whose starts `lines` holds, the oldest first; the last one ends at `end`. A line
  // that fits a block is read with as many of the lines after it as the block holds whole.
  void write_lines(const std::deque<LineStart>& lines, std::uint64_t end) {
    const auto end_of = [&](std::size_t line) {
      return line + 1 < lines.size() ? lines[line + 1].offset() : end;
    };
    // After a failed read of several lines, they are read one at a time, up to where that read
    // ended, so that only the line that cannot be read is replaced.
    std::uint64_t one_at_a_time_until = 0;
    for (std::size_t next = 0; next < lines.size();) {
      const std::uint64_t start = lines[next].offset();
      if (!lines[next].valid()) {
        write_unreadable_line();
        ++next;
        continue;
      }
      if (end_of(next) - start > block_size_) {
        write_long_line(start, end_of(next));
        ++next;
        continue;
      }
      std::size_t past = next + 1;
      if (start >= one_at_a_time_until) {
        while (past < lines.size() && end_of(past) - start <= block_size_)
          ++past;
      }
      auto block = read_block(log_, start, end_of(past - 1) - start, buffer_);
      if (!block && past - next > 1) {
        one_at_a_time_until = end_of(past - 1);
      } else if (!block) {
        write_unreadable_line();
        ++next;
      } else {
        for (; next < past; ++next)
          write_line(lines[next], block->substr(lines[next].offset() - start,
                                                end_of(next) - lines[next].offset()));
      }
    }
  }

 private:
  void separate_line() {
    if (!first_line_)
      sink_("\n");
    first_line_ = false;
  }

  void write_line(const LineStart& line, std::string_view bytes) {
    if (!line.valid()) {
      write_unreadable_line();
      return;
    }
    separate_line();
    hand_over(line_text(bytes));
  }

  // A line longer than a block, handed over a block at a time. A carriage return that ends a
  // block waits for the next one to tell whether the newline follows it.
  void write_long_line(std::uint64_t start, std::uint64_t end) {
    separate_line();
    bool held_return = false;
    for (std::uint64_t at = start; at < end;) {
      auto block = read_block(log_, at, next_block_length(end - at, block_size_), buffer_);
      if (!block) {
        sink_(kUnreadableLine);
        return;
      }
      at += block->size();
      std::string_view text = *block;
      const bool ends_line = at == end && text.ends_with('\n');
      if (ends_line)
        text.remove_suffix(1);
      if (held_return && !(ends_line && text.empty()))
        hand_over("\r");
      held_return = at < end && text.ends_with('\r');
      if (held_return || (ends_line && text.ends_with('\r')))
        text.remove_suffix(1);
      hand_over(text);
    }
  }

  void hand_over(std::string_view piece) {
    if (!piece.empty())
      sink_(piece);
  }

  RandomAccessLog& log_;
  std::size_t block_size_;
  const TextSink& sink_;
  std::vector<char> buffer_;
  bool first_line_ = true;
};

}  // namespace

Result<bool> seek_to_last_lines(RandomAccessLog& log, std::uint64_t lines, std::size_t chunk_size) {
  auto start = log.seek_to_end();
  if (!start) {
    return platform::Unexpected{
        LibraryError::Io{"seeking to start of file", std::move(start).error()}};
  }
  std::uint64_t seen = 0;
  std::uint64_t target = 0;
  auto found = read_backwards(log, *start, chunk_size,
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
                             std::size_t block_size) {
  auto size = log.seek_to_end();
  if (!size) {
    return platform::Unexpected{
        LibraryError::Io{"seeking to the end of the log file", std::move(size).error()}};
  }
  if (lines == 0)
    return {};
  Tail tail = find_tail(log, *size, lines, block_size);
  std::reverse(tail.lines.begin(), tail.lines.end());
  LineWriter writer(log, block_size, sink);
  if (tail.unreadable_before)
    writer.write_unreadable_line();
  writer.write_lines(tail.lines, *size);
  return {};
}

}  // namespace kelvo_lib

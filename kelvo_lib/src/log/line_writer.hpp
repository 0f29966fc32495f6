#pragma once

// Hands the last lines of a log over to a sink as the pass forwards reads them, each line as it
// stands or replaced, joined by "\n".

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "kelvo_lib/src/log/tail.hpp"

namespace kelvo_lib {

// Receives a text in pieces.
using TextSink = std::function<void(std::string_view piece)>;

class LineWriter {
 public:
  // A line is handed over without its newline and a carriage return before it. One that is not
  // UTF-8 or holds an unreadable byte is replaced. A line that fits `block_size` bytes is held
  // until it is whole, and no more than that of a longer one: found in `long_lines`, it is handed
  // over as it comes unless it is to be replaced.
  LineWriter(std::size_t block_size, std::span<const LongLine> long_lines,
             std::uint64_t first_line_start, const TextSink& sink);

  // The bytes at `offset`, which follow what came before, all in one block.
  void write(std::string_view bytes, std::uint64_t offset);
  // Bytes that cannot be read follow what came before, up to `end`. The newlines that they hide,
  // known from elsewhere, each end a line, which is replaced; so is the line that the last one
  // starts, unless that newline is the last of the bytes.
  void write_unreadable(std::uint64_t end, std::uint64_t hidden_newlines, bool ends_with_newline);
  // The end of the log: ends a line that has no newline.
  void finish();

 private:
  enum class Line {
    // Held until it is whole.
    Gathering,
    // Longer than a block: handed over as it comes.
    Streaming,
    // Its replacement is handed over at its end.
    Replaced,
    // Its replacement ended what of it was handed over: the rest is passed over.
    Cut,
  };

  void start_line(std::uint64_t start);
  void go_on(std::string_view piece);
  void end(std::string_view piece);
  void write_whole_lines(std::string_view lines, std::uint64_t offset);
  void become_long();
  void end_replaced();
  void stream(std::string_view piece, bool ends_line);
  void separate_line();
  void hand_over_checked(std::string_view text);
  void hand_over(std::string_view piece);

  const std::size_t block_size_;
  // The lines longer than a block that are still ahead.
  std::span<const LongLine> long_lines_;
  const TextSink& sink_;
  bool first_line_ = true;

  Line line_ = Line::Gathering;
  std::uint64_t line_start_ = 0;
  // Where a line longer than a block ends, when it is known; else 0.
  std::uint64_t long_line_end_ = 0;
  // Whether anything of the line has come: a line ends with the log only then.
  bool line_open_ = false;
  // What of a gathering line came with an earlier piece.
  std::string gathered_;
  // A streamed line's carriage return that ended a piece waits to tell whether a newline follows.
  bool held_return_ = false;
};

}  // namespace kelvo_lib

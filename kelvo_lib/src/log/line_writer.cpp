#include "kelvo_lib/src/log/line_writer.hpp"

#include "platform/text/utf8.hpp"

namespace kelvo_lib {
namespace {

constexpr std::string_view kUnreadableLine = "Kelvo: Failed to read line.";

}  // namespace

LineWriter::LineWriter(std::size_t block_size, std::span<const LongLine> long_lines,
                       std::uint64_t first_line_start, const TextSink& sink)
    : block_size_(block_size), long_lines_(long_lines), sink_(sink) {
  start_line(first_line_start);
}

void LineWriter::write(std::string_view bytes, std::uint64_t offset) {
  if (bytes.empty())
    return;
  // Where a line longer than a block goes on beyond these bytes, they hold no newline.
  const std::size_t first =
      long_line_end_ > offset + bytes.size() ? std::string_view::npos : bytes.find('\n');
  if (first == std::string_view::npos) {
    go_on(bytes);
    return;
  }
  end(bytes.substr(0, first));
  const std::size_t last = bytes.rfind('\n');
  write_whole_lines(bytes.substr(first + 1, last - first), offset + first + 1);
  start_line(offset + last + 1);
  if (last + 1 < bytes.size())
    go_on(bytes.substr(last + 1));
}

void LineWriter::write_unreadable(std::uint64_t end, std::uint64_t hidden_newlines,
                                  bool ends_with_newline) {
  line_open_ = true;
  if (line_ == Line::Gathering) {
    gathered_.clear();
    line_ = Line::Replaced;
  } else if (line_ == Line::Streaming) {
    sink_(kUnreadableLine);
    line_ = Line::Cut;
  }
  for (std::uint64_t hidden = 0; hidden < hidden_newlines; ++hidden) {
    end_replaced();
    line_ = Line::Replaced;
    long_line_end_ = 0;
  }
  if (hidden_newlines > 0 && ends_with_newline)
    start_line(end);
}

void LineWriter::finish() {
  if (!line_open_)
    return;
  switch (line_) {
    case Line::Gathering:
      hand_over_checked(gathered_);
      break;
    case Line::Streaming:
      if (held_return_)
        hand_over("\r");
      break;
    case Line::Replaced:
    case Line::Cut:
      end_replaced();
      break;
  }
  line_open_ = false;
}

void LineWriter::start_line(std::uint64_t start) {
  line_ = Line::Gathering;
  line_start_ = start;
  long_line_end_ = 0;
  line_open_ = false;
  gathered_.clear();
  held_return_ = false;
}

// A piece of the line that the next piece continues.
void LineWriter::go_on(std::string_view piece) {
  line_open_ = true;
  if (line_ == Line::Gathering) {
    if (gathered_.size() + piece.size() <= block_size_) {
      gathered_.append(piece);
      return;
    }
    become_long();
    if (line_ == Line::Streaming) {
      separate_line();
      stream(gathered_, false);
    }
    gathered_.clear();
  }
  if (line_ == Line::Streaming)
    stream(piece, false);
}

// The line's last piece, before its newline.
void LineWriter::end(std::string_view piece) {
  // A line that crosses into another block may turn out longer than a block only at its end.
  if (line_ == Line::Gathering && gathered_.size() + piece.size() > block_size_) {
    go_on(piece);
    piece = {};
  }
  switch (line_) {
    case Line::Gathering: {
      std::string_view text = piece;
      if (!gathered_.empty()) {
        gathered_.append(piece);
        text = gathered_;
      }
      if (text.ends_with('\r'))
        text.remove_suffix(1);
      hand_over_checked(text);
      break;
    }
    case Line::Streaming:
      stream(piece, true);
      break;
    case Line::Replaced:
    case Line::Cut:
      end_replaced();
      break;
  }
}

// Lines that each end with a newline and lie whole in one block. Joined by their own newlines
// they are what is handed over, unless one of them is to be replaced or loses a carriage return.
void LineWriter::write_whole_lines(std::string_view lines, std::uint64_t offset) {
  if (lines.empty())
    return;
  const std::string_view joined = lines.substr(0, lines.size() - 1);
  if (joined.find("\r\n") == std::string_view::npos && !joined.ends_with('\r') &&
      platform::utf8::is_valid(joined)) {
    separate_line();
    hand_over(joined);
    return;
  }
  for (std::size_t newline = lines.find('\n'); !lines.empty(); newline = lines.find('\n')) {
    start_line(offset);
    end(lines.substr(0, newline));
    lines.remove_prefix(newline + 1);
    offset += newline + 1;
  }
}

// The gathering line turns out longer than a block: the search knows it.
void LineWriter::become_long() {
  while (!long_lines_.empty() && long_lines_.front().start < line_start_)
    long_lines_ = long_lines_.subspan(1);
  const bool known = !long_lines_.empty() && long_lines_.front().start == line_start_;
  line_ = known && long_lines_.front().replaced ? Line::Replaced : Line::Streaming;
  long_line_end_ = known ? long_lines_.front().end : 0;
}

void LineWriter::end_replaced() {
  if (line_ == Line::Replaced) {
    separate_line();
    sink_(kUnreadableLine);
  }
}

// A carriage return before a newline is dropped; one at the end of a piece waits for the next
// piece to tell.
void LineWriter::stream(std::string_view piece, bool ends_line) {
  if (held_return_ && !(ends_line && piece.empty()))
    hand_over("\r");
  held_return_ = false;
  if (piece.ends_with('\r')) {
    piece.remove_suffix(1);
    held_return_ = !ends_line;
  }
  hand_over(piece);
}

void LineWriter::separate_line() {
  if (!first_line_)
    sink_("\n");
  first_line_ = false;
}

void LineWriter::hand_over_checked(std::string_view text) {
  separate_line();
  if (platform::utf8::is_valid(text))
    hand_over(text);
  else
    sink_(kUnreadableLine);
}

void LineWriter::hand_over(std::string_view piece) {
  if (!piece.empty())
    sink_(piece);
}

}  // namespace kelvo_lib

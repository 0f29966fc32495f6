#include "kelvo_lib/src/log/line_writer.hpp"

#include "platform/text/utf8.hpp"

namespace kelvo_lib {

LineWriter::LineWriter(std::size_t block_size, std::span<const std::uint64_t> replaced_long_lines,
                       std::uint64_t first_line_start, const TextSink& sink)
    : block_size_(block_size), replaced_long_lines_(replaced_long_lines), sink_(sink) {
  start_line(first_line_start);
}

void LineWriter::write(std::string_view bytes, std::uint64_t offset) {
  while (!bytes.empty()) {
    const std::size_t newline = bytes.find('\n');
    if (newline == std::string_view::npos) {
      go_on(bytes);
      return;
    }
    end(bytes.substr(0, newline));
    bytes.remove_prefix(newline + 1);
    offset += newline + 1;
    start_line(offset);
  }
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
  line_open_ = false;
  gathered_.clear();
  held_return_ = false;
}

// A piece of the line that the next piece continues.
void LineWriter::go_on(std::string_view piece) {
  line_open_ = true;
  if (line_ == Line::Streaming) {
    stream(piece, false);
  } else if (line_ == Line::Gathering) {
    if (gathered_.size() + piece.size() <= block_size_) {
      gathered_.append(piece);
    } else if (is_replaced_long_line(line_start_)) {
      gathered_.clear();
      line_ = Line::Replaced;
    } else {
      line_ = Line::Streaming;
      separate_line();
      stream(gathered_, false);
      gathered_.clear();
      stream(piece, false);
    }
  }
}

// The line's last piece, before its newline.
void LineWriter::end(std::string_view piece) {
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

bool LineWriter::is_replaced_long_line(std::uint64_t start) {
  while (!replaced_long_lines_.empty() && replaced_long_lines_.front() < start)
    replaced_long_lines_ = replaced_long_lines_.subspan(1);
  return !replaced_long_lines_.empty() && replaced_long_lines_.front() == start;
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

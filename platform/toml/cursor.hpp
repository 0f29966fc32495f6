#pragma once

// Position in a document being read, and the internal failure that unwinds a read. The failure
// never leaves the reader: `read_document` turns it into a ParseError.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/toml/parse_error.hpp"

namespace platform::toml {

struct ReadFailure {
  ParseError error;
};

[[noreturn]] inline void fail(std::string message, Span span) {
  throw ReadFailure{ParseError{std::move(message), span}};
}

class Cursor {
 public:
  explicit Cursor(std::string_view text) : text_(text) {}

  bool at_end() const { return position_ >= text_.size(); }
  // The byte `ahead` places on, or '\0' past the end.
  char peek(std::size_t ahead = 0) const {
    return position_ + ahead < text_.size() ? text_[position_ + ahead] : '\0';
  }
  bool starts_with(std::string_view prefix) const {
    return text_.substr(position_).starts_with(prefix);
  }
  std::size_t position() const { return position_; }
  std::string_view slice(std::size_t begin, std::size_t end) const {
    return text_.substr(begin, end - begin);
  }
  void advance(std::size_t count = 1) { position_ += count; }
  bool consume(char c) {
    if (peek() != c || at_end())
      return false;
    ++position_;
    return true;
  }
  bool consume(std::string_view prefix) {
    if (!starts_with(prefix))
      return false;
    position_ += prefix.size();
    return true;
  }

  void skip_whitespace() {
    while (peek() == ' ' || peek() == '\t')
      ++position_;
  }
  // LF or CR LF.
  bool consume_newline() { return consume('\n') || consume("\r\n"); }

  // Fails with the message, marking the byte under the cursor.
  [[noreturn]] void fail_here(std::string message) const {
    fail(std::move(message), Span{position_, position_ + 1});
  }

 private:
  std::string_view text_;
  std::size_t position_ = 0;
};

}  // namespace platform::toml

/*
 * Decodes the four TOML string forms into their content. read_string picks the multi-line or
 * single-line reader by whether the opening quote is tripled. Both readers move the shared Cursor
 * from the opening quote to just past the closing delimiter, copying content byte by byte. They
 * expand backslash escapes only when the quote is a double quote, and report control characters,
 * bad escapes and unterminated text through fail or fail_here.
 */
#include "platform/toml/string_reader.hpp"

#include <fmt/format.h>

#include "platform/text/utf8.hpp"

namespace platform::toml {
namespace {

// Tab is the only byte below 0x20 allowed, and DEL is refused. Bytes from 0x80 up pass, so UTF-8
// sequences are copied unchanged. A lone CR in a multi-line string reaches this check and is
// refused.
bool is_control(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return (byte < 0x20 && c != '\t') || byte == 0x7F;
}

[[noreturn]] void fail_unterminated(const Cursor& cursor, std::size_t opening) {
  fail("unterminated string", Span{opening, cursor.position()});
}

// Returns -1 for any byte that is not a hexadecimal digit, and the caller treats that as a bad
// escape.
int hex_digit(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

void read_hex_escape(Cursor& cursor, std::size_t escape_start, int digits, std::string& out) {
  char32_t code_point = 0;
  for (int i = 0; i < digits; ++i) {
    const int digit = hex_digit(cursor.peek());
    if (digit < 0) {
      // The error span runs from the backslash through the offending character.
      fail(fmt::format("invalid escape: expected {} hexadecimal digits", digits),
           Span{escape_start, cursor.position() + 1});
    }
    code_point = code_point * 16 + static_cast<char32_t>(digit);
    cursor.advance();
  }
  // Eight \U digits can reach 0xFFFFFFFF, which still fits in char32_t. Values above 0x10FFFF and
  // UTF-16 surrogates are then refused.
  if (code_point > 0x10FFFF || (code_point >= 0xD800 && code_point <= 0xDFFF)) {
    fail("invalid escape: not a Unicode scalar value", Span{escape_start, cursor.position()});
  }
  utf8::append(out, code_point);
}

// Reads the escape after a backslash (the cursor stands on the backslash).
void read_escape(Cursor& cursor, std::string& out) {
  // The backslash position is kept so that every error span starts at it.
  const std::size_t start = cursor.position();
  cursor.advance();
  const char c = cursor.peek();
  // Stepping past the escape letter before the switch leaves the hex readers on their first digit.
  cursor.advance();
  switch (c) {
    case 'b':
      out += '\b';
      return;
    case 't':
      out += '\t';
      return;
    case 'n':
      out += '\n';
      return;
    case 'f':
      out += '\f';
      return;
    case 'r':
      out += '\r';
      return;
    case 'e':
      out += '\x1B';
      return;
    case '"':
      out += '"';
      return;
    case '\\':
      out += '\\';
      return;
    case 'x':
      return read_hex_escape(cursor, start, 2, out);
    case 'u':
      return read_hex_escape(cursor, start, 4, out);
    case 'U':
      return read_hex_escape(cursor, start, 8, out);
    default:
      // The span covers just the backslash and the letter after it.
      fail("invalid escape sequence", Span{start, start + 2});
  }
}

// A backslash at the end of a line drops it and all white space and line breaks after it.
bool skip_line_ending_backslash(Cursor& cursor) {
  // Starts one past the backslash. Only spaces and tabs may stand between it and the LF or CRLF.
  // Otherwise the function returns false and the caller reads an ordinary escape.
  std::size_t ahead = 1;
  while (cursor.peek(ahead) == ' ' || cursor.peek(ahead) == '\t')
    ++ahead;
  if (cursor.peek(ahead) != '\n' &&
      !(cursor.peek(ahead) == '\r' && cursor.peek(ahead + 1) == '\n')) {
    return false;
  }
  // This leaves the cursor on the line break itself.
  cursor.advance(ahead);
  // Blanks and line breaks alternate until no line break follows the blanks, so several empty
  // lines are dropped in one go.
  while (true) {
    cursor.skip_whitespace();
    if (!cursor.consume_newline())
      return true;
  }
}

// Copies one character of string content, refusing control characters.
void copy_content_char(Cursor& cursor, std::string& out) {
  if (is_control(cursor.peek()))
    cursor.fail_here("control character in string");
  out += cursor.peek();
  cursor.advance();
}

std::string read_single_line(Cursor& cursor, char quote) {
  // The opening position becomes the start of the span of an unterminated-string error.
  const std::size_t opening = cursor.position();
  cursor.advance();
  std::string out;
  while (true) {
    const char c = cursor.peek();
    // A line break inside a single-line string is reported as unterminated, not copied.
    if (cursor.at_end() || c == '\n' || c == '\r')
      fail_unterminated(cursor, opening);
    if (c == quote) {
      cursor.advance();
      return out;
    }
    // Literal (single-quote) strings copy backslashes as content.
    if (c == '\\' && quote == '"') {
      read_escape(cursor, out);
      continue;
    }
    copy_content_char(cursor, out);
  }
}

std::string read_multi_line(Cursor& cursor, char quote) {
  const std::size_t opening = cursor.position();
  cursor.advance(3);
  // A line break right after the opening delimiter is not part of the content.
  cursor.consume_newline();
  const std::string delimiter(3, quote);
  std::string out;
  while (true) {
    if (cursor.at_end())
      fail_unterminated(cursor, opening);
    if (cursor.starts_with(delimiter)) {
      // Up to two quotes may stand right before the closing delimiter.
      std::size_t run = 3;
      while (cursor.peek(run) == quote)
        ++run;
      // Six or more quotes in a row cannot be split into content plus delimiter.
      if (run > 5)
        fail("too many quotes at the end of a string",
             Span{cursor.position(), cursor.position() + run});
      out.append(run - 3, quote);
      cursor.advance(run);
      return out;
    }
    const char c = cursor.peek();
    if (c == '\n' || (c == '\r' && cursor.peek(1) == '\n')) {
      // CRLF is copied as two bytes, so the content keeps the document's own line ending.
      out += cursor.slice(cursor.position(), cursor.position() + (c == '\n' ? 1 : 2));
      cursor.consume_newline();
      continue;
    }
    // A backslash before a line end is a line continuation. Any other backslash starts an escape.
    if (c == '\\' && quote == '"') {
      if (!skip_line_ending_backslash(cursor))
        read_escape(cursor, out);
      continue;
    }
    copy_content_char(cursor, out);
  }
}

}  // namespace

std::string read_string(Cursor& cursor, bool allow_multi_line) {
  const char quote = cursor.peek();
  // Three of the same quote always choose the multi-line form. An empty string is just two quotes.
  if (cursor.starts_with(std::string(3, quote))) {
    if (!allow_multi_line)
      cursor.fail_here("multi-line strings are not allowed here");
    return read_multi_line(cursor, quote);
  }
  return read_single_line(cursor, quote);
}

}  // namespace platform::toml

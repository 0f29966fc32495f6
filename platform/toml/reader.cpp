#include "platform/toml/reader.hpp"

#include "platform/text/utf8.hpp"
#include "platform/toml/cursor.hpp"
#include "platform/toml/document_builder.hpp"
#include "platform/toml/scalar_reader.hpp"
#include "platform/toml/string_reader.hpp"

namespace platform::toml {
namespace {

bool is_bare_key_char(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-';
}

bool is_token_char(char c) {
  return is_bare_key_char(c) || c == '+' || c == '.' || c == ':';
}

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

class Reader {
 public:
  explicit Reader(std::string_view text) : cursor_(text) {}

  Table read() {
    // A leading byte-order mark is no part of the document.
    cursor_.consume(utf8::kByteOrderMark);
    Table root;
    PlacedTable current{&root, 0};
    while (!cursor_.at_end()) {
      cursor_.skip_whitespace();
      if (cursor_.peek() == '[') {
        current = read_header(root);
      } else if (cursor_.peek() != '#' && cursor_.peek() != '\n' && cursor_.peek() != '\r' &&
                 !cursor_.at_end()) {
        read_key_value(*current.table, current.depth);
      }
      finish_line();
    }
    return root;
  }

 private:
  // After the content of a line: white space, an optional comment, then a line break or the end.
  void finish_line() {
    cursor_.skip_whitespace();
    skip_comment();
    if (!cursor_.at_end() && !cursor_.consume_newline()) {
      cursor_.fail_here("expected newline, `#`");
    }
  }

  void skip_comment() {
    if (!cursor_.consume('#'))
      return;
    while (!cursor_.at_end() && cursor_.peek() != '\n') {
      const auto byte = static_cast<unsigned char>(cursor_.peek());
      const bool line_end = byte == '\r' && cursor_.peek(1) == '\n';
      if (line_end)
        return;
      if ((byte < 0x20 && byte != '\t') || byte == 0x7F) {
        cursor_.fail_here("control character in comment");
      }
      cursor_.advance();
    }
  }

  // White space, comments and line breaks, as allowed inside arrays and inline tables.
  void skip_blank() {
    while (true) {
      cursor_.skip_whitespace();
      skip_comment();
      if (!cursor_.consume_newline())
        return;
    }
  }

  PlacedTable read_header(Table& root) {
    const bool array = cursor_.consume("[[");
    if (!array)
      cursor_.advance();
    cursor_.skip_whitespace();
    const KeyPath key = read_key(0);
    cursor_.skip_whitespace();
    if (!cursor_.consume(array ? "]]" : "]"))
      cursor_.fail_here(array ? "expected `]]`" : "expected `]`");
    return array ? append_array_table(root, key) : open_table(root, key);
  }

  KeyPart read_simple_key() {
    const std::size_t start = cursor_.position();
    const char c = cursor_.peek();
    if (c == '"' || c == '\'') {
      std::string name = read_string(cursor_, false);
      return KeyPart{std::move(name), Span{start, cursor_.position()}};
    }
    while (is_bare_key_char(cursor_.peek()))
      cursor_.advance();
    if (cursor_.position() == start)
      cursor_.fail_here("invalid key");
    return KeyPart{std::string(cursor_.slice(start, cursor_.position())),
                   Span{start, cursor_.position()}};
  }

  // A key in a table at `depth`. Each part followed by a dot names a table one level deeper.
  KeyPath read_key(int depth) {
    KeyPath key{read_simple_key()};
    while (true) {
      cursor_.skip_whitespace();
      if (!cursor_.consume('.'))
        return key;
      if (depth + static_cast<int>(key.size()) > kMaxDepth)
        fail("nesting too deep", key.back().span);
      cursor_.skip_whitespace();
      key.push_back(read_simple_key());
    }
  }

  void read_key_value(Table& table, int depth) {
    const KeyPath key = read_key(depth);
    cursor_.skip_whitespace();
    if (!cursor_.consume('='))
      cursor_.fail_here("expected `.`, `=`");
    cursor_.skip_whitespace();
    const int value_depth = depth + static_cast<int>(key.size()) - 1;
    assign_value(table, key, read_value(value_depth));
  }

  Value read_value(int depth) {
    const std::size_t start = cursor_.position();
    const char c = cursor_.peek();
    if (c == '"' || c == '\'') {
      std::string text = read_string(cursor_, true);
      return Value{std::move(text), Span{start, cursor_.position()}};
    }
    if (c == '[' || c == '{') {
      if (depth >= kMaxDepth)
        cursor_.fail_here("nesting too deep");
      return c == '[' ? read_array(depth + 1) : read_inline_table(depth + 1);
    }
    if (cursor_.consume("true"))
      return Value{true, Span{start, cursor_.position()}};
    if (cursor_.consume("false"))
      return Value{false, Span{start, cursor_.position()}};
    return read_token_value();
  }

  // Numbers and date-times; a date may be followed by a space and a time.
  Value read_token_value() {
    const std::size_t start = cursor_.position();
    while (is_token_char(cursor_.peek()))
      cursor_.advance();
    const bool date_only =
        cursor_.position() - start == 10 && cursor_.slice(start, start + 10)[4] == '-';
    if (date_only && cursor_.peek() == ' ' && is_digit(cursor_.peek(1)) &&
        is_digit(cursor_.peek(2)) && cursor_.peek(3) == ':') {
      cursor_.advance();
      while (is_token_char(cursor_.peek()))
        cursor_.advance();
    }
    if (cursor_.position() == start)
      cursor_.fail_here("invalid value");
    const Span span{start, cursor_.position()};
    return read_number_or_date(cursor_.slice(span.begin, span.end), span);
  }

  Value read_array(int depth) {
    const std::size_t start = cursor_.position();
    cursor_.advance();
    Array array;
    while (true) {
      skip_blank();
      if (cursor_.consume(']'))
        break;
      array.items.push_back(read_value(depth));
      skip_blank();
      if (cursor_.consume(']'))
        break;
      if (!cursor_.consume(','))
        cursor_.fail_here("expected `,`, `]`");
    }
    return Value{std::move(array), Span{start, cursor_.position()}};
  }

  // Inline tables may span lines, hold comments and end with a comma.
  Value read_inline_table(int depth) {
    const std::size_t start = cursor_.position();
    cursor_.advance();
    Table table;
    table.origin = Table::Origin::Inline;
    while (true) {
      skip_blank();
      if (cursor_.consume('}'))
        break;
      read_key_value(table, depth);
      skip_blank();
      if (cursor_.consume('}'))
        break;
      if (!cursor_.consume(','))
        cursor_.fail_here("expected `,`, `}`");
    }
    return Value{std::move(table), Span{start, cursor_.position()}};
  }

  Cursor cursor_;
};

}  // namespace

Expected<Table, ParseError> read_document(std::string_view text) {
  if (const auto invalid = utf8::validate(text)) {
    const std::size_t at = invalid->valid_up_to;
    return Unexpected{ParseError{"invalid UTF-8", Span{at, at + 1}}};
  }
  try {
    return Reader(text).read();
  } catch (const ReadFailure& failure) {
    return Unexpected{failure.error};
  }
}

}  // namespace platform::toml

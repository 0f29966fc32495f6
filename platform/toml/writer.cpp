/*
 * Renders tables of strings and integers as TOML text. write_tables walks the map in byte order of
 * its keys and emits a header, then key = value lines in the given order, naming them with
 * write_key. Values go through write_scalar, which formats integers in decimal and sends strings
 * to write_string. write_string tests which quotes, backslashes, line feeds and control bytes the
 * text holds, and takes the first form that can carry it without loss.
 */
#include "platform/toml/writer.hpp"

#include <algorithm>
#include <fmt/format.h>

namespace platform::toml {
namespace {

// Unlike the reader's check, LF does not count as control here, because multi-line forms hold it
// raw. CR does count.
bool is_control(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return (byte < 0x20 && c != '\t' && c != '\n') || byte == 0x7F;
}

bool has_control(std::string_view text) {
  return std::any_of(text.begin(), text.end(), is_control);
}

bool has(std::string_view text, char c) {
  return text.find(c) != std::string_view::npos;
}

bool has_run_of_three(std::string_view text, char quote) {
  return text.find(std::string(3, quote)) != std::string_view::npos;
}

std::string escaped(std::string_view text, bool multi_line) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '"':
        out += "\\\"";
        break;
      case '\n':
        // Only the multi-line form keeps line feeds raw.
        out += multi_line ? "\n" : "\\n";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        if (is_control(c)) {
          out += fmt::format("\\u{:04X}", static_cast<unsigned char>(c));
        } else {
          out += c;
        }
    }
  }
  return out;
}

// Multi-line forms open with a line break when the text holds one; the reader drops it.
std::string multi_line(std::string_view quotes, std::string_view body, bool has_line_feed) {
  // The leading line break is needed because the reader drops one right after the delimiter.
  // Without it, a text starting with a line feed would lose it.
  return fmt::format("{}{}{}{}", quotes, has_line_feed ? "\n" : "", body, quotes);
}

std::string write_scalar(const ScalarValue& value) {
  if (const auto* text = std::get_if<std::string>(&value))
    return write_string(*text);
  return fmt::format("{}", std::get<Int128>(value));
}

}  // namespace

std::string write_string(std::string_view text) {
  const bool control = has_control(text);
  const bool line_feed = has(text, '\n');
  const bool backslash = has(text, '\\');
  // The plain basic form has no escapes, so it only fits text with no backslash, quote, line feed
  // or control byte.
  if (!backslash && !control && !line_feed && !has(text, '"'))
    return fmt::format("\"{}\"", text);
  // A literal string cannot hold a single quote, since nothing is escaped.
  if (!control && !line_feed && !has(text, '\''))
    return fmt::format("'{}'", text);
  // Runs of one or two double quotes are fine here, even at the end, because the reader accepts up
  // to five quotes before closing.
  if (!backslash && !control && !has_run_of_three(text, '"'))
    return multi_line("\"\"\"", text, line_feed);
  if (!control && !has_run_of_three(text, '\''))
    return multi_line("'''", text, line_feed);
  // Only escaping is left here; every character has a form in escaped.
  if (line_feed)
    return multi_line("\"\"\"", escaped(text, true), true);
  return fmt::format("\"{}\"", escaped(text, false));
}

std::string write_key(std::string_view key) {
  // An empty key is never bare and is written as "".
  const bool bare = !key.empty() && std::all_of(key.begin(), key.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-';
  });
  return bare ? std::string(key) : fmt::format("\"{}\"", escaped(key, false));
}

std::string write_tables(const std::map<std::string, TableLines>& tables) {
  std::string out;
  for (const auto& [key, lines] : tables) {
    if (!out.empty())
      out += '\n';
    out += fmt::format("[{}]\n", write_key(key));
    for (const auto& [name, value] : lines) {
      out += fmt::format("{} = {}\n", write_key(name), write_scalar(value));
    }
  }
  return out;
}

}  // namespace platform::toml

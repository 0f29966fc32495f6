#include "platform/toml/parse_error.hpp"

#include <algorithm>
#include <fmt/format.h>

#include "platform/text/utf8.hpp"

namespace platform::toml {
namespace {

std::size_t count_code_points(std::string_view bytes) {
  return static_cast<std::size_t>(std::count_if(bytes.begin(), bytes.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

}  // namespace

std::string render_error(std::string_view document, const ParseError& error) {
  if (!error.span)
    return error.message + "\n";
  // Spans count the bytes of a leading byte-order mark, which belongs to no line or column.
  const std::size_t mark =
      document.starts_with(utf8::kByteOrderMark) ? utf8::kByteOrderMark.size() : 0;
  document.remove_prefix(mark);
  const auto unmarked = [&](std::size_t offset) { return offset < mark ? 0 : offset - mark; };
  const Span span{unmarked(error.span->begin), unmarked(error.span->end)};
  const std::size_t begin = std::min(span.begin, document.size());
  const std::size_t line_start =
      document.rfind('\n', begin == 0 ? std::string_view::npos : begin - 1);
  const std::size_t start = line_start == std::string_view::npos || begin == 0 ? 0 : line_start + 1;
  std::size_t line_end = document.find('\n', start);
  if (line_end == std::string_view::npos)
    line_end = document.size();
  std::string_view line = document.substr(start, line_end - start);
  if (!line.empty() && line.back() == '\r')
    line.remove_suffix(1);

  const std::size_t line_number =
      static_cast<std::size_t>(std::count(document.begin(), document.begin() + start, '\n')) + 1;
  const std::size_t column = count_code_points(document.substr(start, begin - start)) + 1;
  const std::size_t marked_end = std::clamp(span.end, begin, start + line.size());
  const std::size_t width =
      std::max<std::size_t>(1, count_code_points(document.substr(begin, marked_end - begin)));

  const std::string number = std::to_string(line_number);
  const std::string gutter(number.size(), ' ');
  return fmt::format("TOML parse error at line {}, column {}\n{} |\n{} | {}\n{} | {}{}\n{}\n",
                     line_number, column, gutter, number, utf8::to_lossy(line), gutter,
                     std::string(column - 1, ' '), std::string(width, '^'), error.message);
}

}  // namespace platform::toml

#include "platform/table/cell_lines.hpp"

#include <algorithm>

#include "platform/table/display_width.hpp"

namespace platform::table {
namespace {

constexpr std::string_view kCutMark = "…";

}  // namespace

CellLines::CellLines(std::size_t columns, std::size_t rows) : columns_(columns) {
  rows_.reserve(rows);
  ranges_.reserve(rows * columns);
  lines_.reserve(rows * columns);
}

void CellLines::add_row(const std::vector<Cell>& cells, std::optional<std::size_t> max_height) {
  rows_.push_back(Row{&cells, max_height});
  ranges_.resize(rows_.size() * columns_);
  for (std::size_t column = 0; column < cells.size(); ++column)
    lay_out(rows_.size() - 1, column, std::nullopt);
}

void CellLines::wrap(std::size_t row, std::size_t column, std::size_t width) {
  lay_out(row, column, width);
}

std::span<const Line> CellLines::lines(std::size_t row, std::size_t column) const {
  const Range range = ranges_[row * columns_ + column];
  return std::span<const Line>(lines_).subspan(range.first, range.count);
}

std::size_t CellLines::height(std::size_t row) const {
  std::size_t height = 1;
  for (std::size_t column = 0; column < columns_; ++column)
    height = std::max(height, ranges_[row * columns_ + column].count);
  return height;
}

// Lines laid out before for the same cell stay unused in `lines_`.
void CellLines::lay_out(std::size_t row, std::size_t column, std::optional<std::size_t> width) {
  const std::optional<std::size_t> max_height = rows_[row].max_height;
  Range range{lines_.size(), 0};
  std::string_view text = (*rows_[row].cells)[column].text;
  while (!max_height || range.count <= *max_height) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    const std::size_t line_width = display_width(line);
    if (width && line_width > *width) {
      for (std::string& piece : wrap_to_width(line, *width))
        add_line(made_line(std::move(piece)), range);
    } else {
      add_line(Line{line, line_width}, range);
    }
    if (end == std::string_view::npos)
      break;
    text.remove_prefix(end + 1);
  }
  if (max_height && range.count > *max_height) {
    range.count = *max_height;
    lines_.resize(range.first + range.count);
    std::string_view last = lines_.back().text;
    if (width)
      last = prefix_within(last, *width > 0 ? *width - 1 : 0);
    lines_.back() = made_line(std::string(last) + std::string(kCutMark));
  }
  ranges_[row * columns_ + column] = range;
}

void CellLines::add_line(Line line, Range& range) {
  lines_.push_back(line);
  ++range.count;
}

Line CellLines::made_line(std::string text) {
  const std::string& kept = made_.emplace_back(std::move(text));
  return Line{kept, display_width(kept)};
}

}  // namespace platform::table

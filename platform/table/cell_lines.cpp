#include "platform/table/cell_lines.hpp"

#include <algorithm>

#include "platform/table/display_width.hpp"

namespace platform::table {
namespace {

constexpr std::string_view kCutMark = "…";

}  // namespace

CellLines::CellLines(std::size_t columns) : ranges_(columns) {
  lines_.reserve(columns);
}

void CellLines::set_row(const std::vector<Cell>& cells, std::optional<std::size_t> max_height) {
  cells_ = &cells;
  max_height_ = max_height;
  std::fill(ranges_.begin(), ranges_.end(), Range{});
  lines_.clear();
  made_.clear();
  for (std::size_t column = 0; column < cells.size(); ++column)
    lay_out(column, std::nullopt);
}

void CellLines::wrap(std::size_t column, std::size_t width) {
  lay_out(column, width);
}

std::span<const Line> CellLines::lines(std::size_t column) const {
  const Range range = ranges_[column];
  return std::span<const Line>(lines_).subspan(range.first, range.count);
}

std::size_t CellLines::height() const {
  std::size_t height = 1;
  for (const Range& range : ranges_)
    height = std::max(height, range.count);
  return height;
}

// Lines laid out before for the same cell stay unused in `lines_`.
void CellLines::lay_out(std::size_t column, std::optional<std::size_t> width) {
  Range range{lines_.size(), 0};
  std::string_view text = (*cells_)[column].text;
  while (!max_height_ || range.count <= *max_height_) {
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
  if (max_height_ && range.count > *max_height_) {
    range.count = *max_height_;
    lines_.resize(range.first + range.count);
    std::string_view last = lines_.back().text;
    if (width)
      last = prefix_within(last, *width > 0 ? *width - 1 : 0);
    lines_.back() = made_line(std::string(last) + std::string(kCutMark));
  }
  ranges_[column] = range;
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

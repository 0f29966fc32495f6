#pragma once

// The cells of a table as lines of text with their widths: split at line ends, cut to a row's
// maximum height, wrapped to a column's width. All cells share two buffers, so that a table of
// many rows costs no allocation per cell.

#include <cstddef>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/table/cell.hpp"

namespace platform::table {

struct Line {
  std::string_view text;
  std::size_t width = 0;
};

class CellLines {
 public:
  // Room is made for `rows` rows of one line per cell, the common case.
  CellLines(std::size_t columns, std::size_t rows);

  // Adds a row (the cells must outlive this object) and lays out its cells at their natural
  // width. A row of fewer cells than columns leaves the others empty.
  void add_row(const std::vector<Cell>& cells, std::optional<std::size_t> max_height);
  // Lays out one cell again, wrapped to `width`.
  void wrap(std::size_t row, std::size_t column, std::size_t width);

  std::size_t row_count() const { return rows_.size(); }
  const std::vector<Cell>& cells(std::size_t row) const { return *rows_[row].cells; }
  std::span<const Line> lines(std::size_t row, std::size_t column) const;
  // The lines of the row's tallest cell, at least 1.
  std::size_t height(std::size_t row) const;

 private:
  struct Row {
    const std::vector<Cell>* cells;
    std::optional<std::size_t> max_height;
  };
  struct Range {
    std::size_t first = 0;
    std::size_t count = 0;
  };

  void lay_out(std::size_t row, std::size_t column, std::optional<std::size_t> width);
  void add_line(Line line, Range& range);
  // A line of a text made here, kept for as long as this object.
  Line made_line(std::string text);

  std::size_t columns_;
  std::vector<Row> rows_;
  // Per row and column, where its lines are in `lines_`.
  std::vector<Range> ranges_;
  // The lines view the cells' texts or strings in `made_`, which keeps them in place.
  std::vector<Line> lines_;
  std::deque<std::string> made_;
};

}  // namespace platform::table

#pragma once

// The cells of one table row as lines of text with their widths: split at line ends, cut to the
// row's maximum height, wrapped to a column's width. One object lays out row after row in the
// same buffers, so that a table of many rows costs no memory per row.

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
  explicit CellLines(std::size_t columns);

  // Lays out the cells (which must outlive their use here) at their natural width, in place of
  // the row before. A row of fewer cells than columns leaves the others empty.
  void set_row(const std::vector<Cell>& cells, std::optional<std::size_t> max_height);
  // Lays out one cell again, wrapped to `width`.
  void wrap(std::size_t column, std::size_t width);

  const std::vector<Cell>& cells() const { return *cells_; }
  std::span<const Line> lines(std::size_t column) const;
  // The lines of the row's tallest cell, at least 1.
  std::size_t height() const;

 private:
  struct Range {
    std::size_t first = 0;
    std::size_t count = 0;
  };

  void lay_out(std::size_t column, std::optional<std::size_t> width);
  void add_line(Line line, Range& range);
  // A line of a text made here, kept until the next row.
  Line made_line(std::string text);

  const std::vector<Cell>* cells_ = nullptr;
  std::optional<std::size_t> max_height_;
  // Per column, where its lines are in `lines_`.
  std::vector<Range> ranges_;
  // The lines view the cells' texts or strings in `made_`, which keeps them in place.
  std::vector<Line> lines_;
  std::deque<std::string> made_;
};

}  // namespace platform::table

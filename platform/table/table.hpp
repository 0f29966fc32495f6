#pragma once

// A table for the terminal: an optional header row and rows of styled cells, laid out in
// columns, wrapped to the terminal's width when it has one.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/table/borders.hpp"
#include "platform/table/cell.hpp"

namespace platform::table {

enum class Alignment { Left, Right };

struct ColumnStyle {
  std::size_t padding_left = 1;
  std::size_t padding_right = 1;
  Alignment alignment = Alignment::Left;
};

struct Row {
  std::vector<Cell> cells;
  // At most this many text lines (at least 1); a cell that needs more is cut and ends in "…".
  std::optional<std::size_t> max_height;
};

// Where the table goes: styling follows a terminal unless forced, and only a terminal has a
// width to wrap to. Without `colours` the cells keep their bold but lose their colour.
struct Terminal {
  bool is_terminal = false;
  std::optional<std::size_t> width;
  bool colours = true;

  // Standard output, with colours unless the user asked for none (NO_COLOR).

  static Terminal standard_output();
};

class Table {
 public:
  void set_header(std::vector<Cell> header) { header_ = std::move(header); }
  void add_row(Row row) { rows_.push_back(std::move(row)); }
  // Makes room for `count` rows in all.
  void reserve_rows(std::size_t count) { rows_.reserve(count); }
  void set_borders(Borders borders) { borders_ = std::move(borders); }
  // Styles of columns not set here are the default ones.
  void set_column_style(std::size_t column, ColumnStyle style);
  // Writes the cell styles even when the output is not a terminal.
  void force_styling(bool force) { force_styling_ = force; }

  std::size_t row_count() const { return rows_.size(); }
  const std::vector<Row>& rows() const { return rows_; }
  const std::optional<std::vector<Cell>>& header() const { return header_; }

  // The lines of the table joined by "\n", without a line end after the last.
  std::string render(const Terminal& terminal) const;
  // The same, appended to `out`: a large table is then written once, where it is kept.
  void render_to(const Terminal& terminal, std::string& out) const;
  // The same text, handed to `write` in pieces of some tens of kilobytes as they are made, so
  // that a large table never holds its whole text in memory.
  void write_to(const Terminal& terminal, const std::function<void(std::string_view)>& write) const;
  std::string render() const { return render(Terminal::standard_output()); }

 private:
  // Renders into `out`. With `drain`, the text is not made room for whole: drain(out) is called
  // before each row and may take what `out` holds; what it leaves stays in `out`.
  void render_rows(const Terminal& terminal, std::string& out,
                   const std::function<void(std::string&)>* drain) const;

  std::optional<std::vector<Cell>> header_;
  std::vector<Row> rows_;
  std::vector<ColumnStyle> column_styles_;
  Borders borders_;
  bool force_styling_ = false;
};

}  // namespace platform::table

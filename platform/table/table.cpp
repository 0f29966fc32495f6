#include "platform/table/table.hpp"

#include <algorithm>
#include <numeric>

#include "platform/os/terminal.hpp"
#include "platform/table/cell_lines.hpp"
#include "platform/table/display_width.hpp"

namespace platform::table {
namespace {

const Cell kEmptyCell{};

std::string repeat(std::string_view text, std::size_t count) {
  std::string result;
  result.reserve(text.size() * count);
  for (std::size_t i = 0; i < count; ++i)
    result += text;
  return result;
}

std::string_view text_of(const std::optional<std::string>& text) {
  return text ? std::string_view(*text) : std::string_view();
}

std::size_t width_of(const std::optional<std::string>& text) {
  return text ? display_width(*text) : 0;
}

// Narrows the widest columns until the table fits `available` columns of content; each column
// keeps at least one.
void fit_widths(std::vector<std::size_t>& widths, std::size_t available) {
  if (std::accumulate(widths.begin(), widths.end(), std::size_t{0}) <= available)
    return;
  std::vector<std::size_t> order(widths.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return widths[a] < widths[b]; });
  std::size_t remaining = available;
  std::size_t left = widths.size();
  for (const std::size_t column : order) {
    const std::size_t share = std::max<std::size_t>(remaining / left, 1);
    widths[column] = std::min(widths[column], share);
    remaining -= std::min(remaining, widths[column]);
    --left;
  }
}

class Renderer {
 public:
  Renderer(const Borders& borders, std::vector<ColumnStyle> styles, bool styled, bool colours)
      : borders_(borders), styles_(std::move(styles)), styled_(styled), colours_(colours) {}

  void set_widths(std::vector<std::size_t> widths) { widths_ = std::move(widths); }

  // The text of a line across the table, with its line end; empty when it is not drawn.
  std::string horizontal(const HorizontalLine& line) const {
    if (!line.fill)
      return "";
    const std::string& fill = *line.fill;
    std::string text;
    if (borders_.verticals.left)
      text += line.left.value_or(fill);
    for (std::size_t column = 0; column < widths_.size(); ++column) {
      if (column > 0 && borders_.verticals.between)
        text += line.crossing.value_or(fill);
      const ColumnStyle& style = styles_[column];
      text += repeat(fill, style.padding_left + widths_[column] + style.padding_right);
    }
    if (borders_.verticals.right)
      text += line.right.value_or(fill);
    return text + '\n';
  }

  void row(const CellLines& layout, std::string& out) const {
    const std::size_t height = layout.height();
    const std::vector<Cell>& cells = layout.cells();
    for (std::size_t index = 0; index < height; ++index) {
      // Every line ends in "\n" here; the caller drops the last one.
      out += text_of(borders_.verticals.left);
      for (std::size_t column = 0; column < widths_.size(); ++column) {
        if (column > 0)
          out += text_of(borders_.verticals.between);
        const auto lines = layout.lines(column);
        const Line content = index < lines.size() ? lines[index] : Line{};
        const Cell& cell = column < cells.size() ? cells[column] : kEmptyCell;
        cell_text(content, cell.style, column, out);
      }
      out += text_of(borders_.verticals.right);
      out += '\n';
    }
  }

 private:
  void cell_text(Line content, const os::TextStyle& style, std::size_t column,
                 std::string& text) const {
    const ColumnStyle& column_style = styles_[column];
    const std::size_t fill = widths_[column] > content.width ? widths_[column] - content.width : 0;
    text.append(column_style.padding_left, ' ');
    if (column_style.alignment == Alignment::Right)
      text.append(fill, ' ');
    if (styled_ && !content.text.empty()) {
      text += os::paint_text(content.text, style, colours_);
    } else {
      text += content.text;
    }
    if (column_style.alignment == Alignment::Left)
      text.append(fill, ' ');
    text.append(column_style.padding_right, ' ');
  }

  const Borders& borders_;
  std::vector<ColumnStyle> styles_;
  std::vector<std::size_t> widths_;
  bool styled_;
  bool colours_;
};

}  // namespace

Terminal Terminal::standard_output() {
  using os::StandardStream;
  return Terminal{os::is_terminal(StandardStream::Output),
                  os::terminal_width(StandardStream::Output), os::colours_allowed()};
}

void Table::set_column_style(std::size_t column, ColumnStyle style) {
  if (column_styles_.size() <= column)
    column_styles_.resize(column + 1);
  column_styles_[column] = style;
}

std::string Table::render(const Terminal& terminal) const {
  std::string out;
  render_to(terminal, out);
  return out;
}

void Table::render_to(const Terminal& terminal, std::string& out) const {
  render_rows(terminal, out, nullptr);
}

void Table::write_to(const Terminal& terminal,
                     const std::function<void(std::string_view)>& write) const {
  constexpr std::size_t kPieceSize = 64 * 1024;
  std::string piece;
  const std::function<void(std::string&)> drain = [&](std::string& text) {
    if (text.size() < kPieceSize)
      return;
    write(text);
    text.clear();
  };
  render_rows(terminal, piece, &drain);
  if (!piece.empty())
    write(piece);
}

void Table::render_rows(const Terminal& terminal, std::string& out,
                        const std::function<void(std::string&)>* drain) const {
  std::size_t columns = header_ ? header_->size() : 0;
  for (const Row& row : rows_)
    columns = std::max(columns, row.cells.size());
  if (columns == 0)
    return;
  std::vector<ColumnStyle> styles = column_styles_;
  styles.resize(columns);

  // The rows are laid out one at a time in the same buffers, twice: at their natural width to
  // size the columns, then for rendering, where a column narrowed to fit wraps its cells.
  const std::size_t row_count = rows_.size() + (header_ ? 1 : 0);
  CellLines layout(columns);
  const auto lay_out = [&](std::size_t index) {
    if (header_ && index == 0) {
      layout.set_row(*header_, std::nullopt);
      return;
    }
    const Row& row = rows_[index - (header_ ? 1 : 0)];
    layout.set_row(row.cells, row.max_height
                                  ? std::optional(std::max<std::size_t>(*row.max_height, 1))
                                  : std::nullopt);
  };
  std::vector<std::size_t> natural(columns, 0);
  for (std::size_t row = 0; row < row_count; ++row) {
    lay_out(row);
    for (std::size_t column = 0; column < columns; ++column) {
      for (const Line& line : layout.lines(column))
        natural[column] = std::max(natural[column], line.width);
    }
  }
  std::vector<std::size_t> widths = natural;
  // The columns of a line that are not content.
  std::size_t fixed = width_of(borders_.verticals.left) + width_of(borders_.verticals.right) +
                      (columns - 1) * width_of(borders_.verticals.between);
  for (const ColumnStyle& style : styles)
    fixed += style.padding_left + style.padding_right;
  const bool fits_terminal = terminal.is_terminal && terminal.width;
  if (fits_terminal)
    fit_widths(widths, *terminal.width > fixed ? *terminal.width - fixed : 0);
  Renderer renderer(borders_, std::move(styles), force_styling_ || terminal.is_terminal,
                    terminal.colours);
  renderer.set_widths(widths);
  const auto render_row = [&](std::size_t row) {
    lay_out(row);
    if (fits_terminal) {
      for (std::size_t column = 0; column < layout.cells().size(); ++column) {
        if (widths[column] < natural[column])
          layout.wrap(column, widths[column]);
      }
    }
    renderer.row(layout, out);
  };
  const std::string between_rows = renderer.horizontal(borders_.between_rows);
  if (!drain) {
    // Room for the common case, so that a large table is not copied as it grows: a line per row
    // in one byte per column, and rules above, below and under the header of up to 4 bytes per
    // column.
    const std::size_t line_size =
        fixed + std::accumulate(widths.begin(), widths.end(), std::size_t{1});
    out.reserve(out.size() + row_count * (line_size + between_rows.size()) + 3 * 4 * line_size);
  }
  out += renderer.horizontal(borders_.top);
  std::size_t row = 0;
  if (header_) {
    render_row(row++);
    out += renderer.horizontal(borders_.below_header);
  }
  for (; row < row_count; ++row) {
    if (drain)
      (*drain)(out);
    render_row(row);
    out += row + 1 == row_count ? renderer.horizontal(borders_.bottom) : between_rows;
  }
  out.pop_back();
}

}  // namespace platform::table

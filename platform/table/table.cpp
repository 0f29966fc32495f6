#include "platform/table/table.hpp"

#include <algorithm>
#include <deque>
#include <numeric>
#include <unistd.h>

#include "platform/os/terminal.hpp"
#include "platform/table/display_width.hpp"

namespace platform::table {
namespace {

constexpr std::string_view kCutMark = "…";
const Cell kEmptyCell{};

std::vector<std::string_view> split_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (true) {
    const std::size_t end = text.find('\n');
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos)
      return lines;
    text.remove_prefix(end + 1);
  }
}

using Lines = std::vector<std::string_view>;

// The text lines of a cell: wrapped to `width` when one is given, cut to `max_height`. Lines
// view the cell's text; lines made here are kept in `made`.
Lines cell_lines(std::string_view text, std::optional<std::size_t> width,
                 std::optional<std::size_t> max_height, std::deque<std::string>& made) {
  Lines lines;
  for (const std::string_view line : split_lines(text)) {
    if (max_height && lines.size() > *max_height)
      break;
    if (width && display_width(line) > *width) {
      for (std::string& piece : wrap_to_width(line, *width))
        lines.push_back(made.emplace_back(std::move(piece)));
    } else {
      lines.push_back(line);
    }
  }
  if (max_height && lines.size() > *max_height) {
    lines.resize(*max_height);
    std::string_view last = lines.back();
    if (width)
      last = prefix_within(last, *width > 0 ? *width - 1 : 0);
    lines.back() = made.emplace_back(std::string(last) + std::string(kCutMark));
  }
  return lines;
}

std::string repeat(std::string_view text, std::size_t count) {
  std::string result;
  result.reserve(text.size() * count);
  for (std::size_t i = 0; i < count; ++i)
    result += text;
  return result;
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

// One row of cells, laid out as lines.
struct RowLines {
  const std::vector<Cell>* cells;
  std::optional<std::size_t> max_height;
  std::vector<Lines> lines;  // per column

  void lay_out(std::size_t column, std::optional<std::size_t> width,
               std::deque<std::string>& made) {
    lines[column] = cell_lines((*cells)[column].text, width, max_height, made);
  }
};

class Renderer {
 public:
  Renderer(const Borders& borders, std::vector<ColumnStyle> styles, bool styled)
      : borders_(borders),
        styles_(std::move(styles)),
        styled_(styled),
        colours_(os::colours_allowed()) {}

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

  void row(const RowLines& row, std::string& out) const {
    std::size_t height = 1;
    for (const auto& lines : row.lines)
      height = std::max(height, lines.size());
    for (std::size_t index = 0; index < height; ++index) {
      // Every line ends in "\n" here; the caller drops the last one.
      out += borders_.verticals.left.value_or("");
      for (std::size_t column = 0; column < widths_.size(); ++column) {
        if (column > 0)
          out += borders_.verticals.between.value_or("");
        const auto& lines = row.lines[column];
        const std::string_view content = index < lines.size() ? lines[index] : std::string_view();
        const Cell& cell = column < row.cells->size() ? (*row.cells)[column] : kEmptyCell;
        cell_text(content, cell.style, column, out);
      }
      out += borders_.verticals.right.value_or("");
      out += '\n';
    }
  }

 private:
  void cell_text(std::string_view content, const os::TextStyle& style, std::size_t column,
                 std::string& text) const {
    const ColumnStyle& column_style = styles_[column];
    const std::size_t width = display_width(content);
    const std::size_t fill = widths_[column] > width ? widths_[column] - width : 0;
    text.append(column_style.padding_left, ' ');
    if (column_style.alignment == Alignment::Right)
      text.append(fill, ' ');
    if (styled_ && !content.empty()) {
      text += os::paint_text(content, style, colours_);
    } else {
      text += content;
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
  return Terminal{os::is_terminal(STDOUT_FILENO), os::terminal_width(STDOUT_FILENO)};
}

void Table::set_column_style(std::size_t column, ColumnStyle style) {
  if (column_styles_.size() <= column)
    column_styles_.resize(column + 1);
  column_styles_[column] = style;
}

std::string Table::render(const Terminal& terminal) const {
  std::size_t columns = header_ ? header_->size() : 0;
  for (const Row& row : rows_)
    columns = std::max(columns, row.cells.size());
  if (columns == 0)
    return "";
  std::vector<ColumnStyle> styles = column_styles_;
  styles.resize(columns);

  // Every cell at its natural width first; columns narrowed later wrap their cells again.
  std::deque<std::string> made;
  std::vector<RowLines> laid_out;
  laid_out.reserve(rows_.size() + 1);
  const auto lay_out = [&](const std::vector<Cell>& cells, std::optional<std::size_t> height) {
    RowLines row{&cells, height, std::vector<Lines>(columns)};
    for (std::size_t column = 0; column < cells.size(); ++column)
      row.lay_out(column, std::nullopt, made);
    laid_out.push_back(std::move(row));
  };
  if (header_)
    lay_out(*header_, std::nullopt);
  for (const Row& row : rows_) {
    lay_out(row.cells, row.max_height ? std::optional(std::max<std::size_t>(*row.max_height, 1))
                                      : std::nullopt);
  }

  std::vector<std::size_t> natural(columns, 0);
  for (const RowLines& row : laid_out) {
    for (std::size_t column = 0; column < columns; ++column) {
      for (const std::string_view line : row.lines[column]) {
        natural[column] = std::max(natural[column], display_width(line));
      }
    }
  }
  std::vector<std::size_t> widths = natural;
  if (terminal.is_terminal && terminal.width) {
    std::size_t fixed = width_of(borders_.verticals.left) + width_of(borders_.verticals.right) +
                        (columns - 1) * width_of(borders_.verticals.between);
    for (const ColumnStyle& style : styles)
      fixed += style.padding_left + style.padding_right;
    fit_widths(widths, *terminal.width > fixed ? *terminal.width - fixed : 0);
    for (RowLines& row : laid_out) {
      for (std::size_t column = 0; column < row.cells->size(); ++column) {
        if (widths[column] < natural[column])
          row.lay_out(column, widths[column], made);
      }
    }
  }

  Renderer renderer(borders_, std::move(styles), force_styling_ || terminal.is_terminal);
  renderer.set_widths(std::move(widths));
  const std::string between_rows = renderer.horizontal(borders_.between_rows);
  std::string out = renderer.horizontal(borders_.top);
  out.reserve(laid_out.size() * (2 * between_rows.size() + 64));
  auto row = laid_out.begin();
  if (header_) {
    renderer.row(*row++, out);
    out += renderer.horizontal(borders_.below_header);
  }
  for (; row != laid_out.end(); ++row) {
    renderer.row(*row, out);
    out += row + 1 == laid_out.end() ? renderer.horizontal(borders_.bottom) : between_rows;
  }
  out.pop_back();
  return out;
}

}  // namespace platform::table

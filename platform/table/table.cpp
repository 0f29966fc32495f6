#include "platform/table/table.hpp"

#include <algorithm>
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

// The text lines of a cell: wrapped to `width` when one is given, cut to `max_height`.
std::vector<std::string> cell_lines(std::string_view text, std::optional<std::size_t> width,
                                    std::optional<std::size_t> max_height) {
  std::vector<std::string> lines;
  for (const std::string_view line : split_lines(text)) {
    if (max_height && lines.size() > *max_height)
      break;
    if (width) {
      for (std::string& piece : wrap_to_width(line, *width))
        lines.push_back(std::move(piece));
    } else {
      lines.emplace_back(line);
    }
  }
  if (max_height && lines.size() > *max_height) {
    lines.resize(*max_height);
    std::string& last = lines.back();
    if (width)
      last = std::string(prefix_within(last, *width > 0 ? *width - 1 : 0));
    last += kCutMark;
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
  std::vector<std::vector<std::string>> lines;  // per column

  void lay_out(std::size_t column, std::optional<std::size_t> width) {
    lines[column] = cell_lines((*cells)[column].text, width, max_height);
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

  void horizontal(const HorizontalLine& line, std::string& out) const {
    if (!line.fill)
      return;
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
    append_line(std::move(text), out);
  }

  void row(const RowLines& row, std::string& out) const {
    std::size_t height = 1;
    for (const auto& lines : row.lines)
      height = std::max(height, lines.size());
    for (std::size_t index = 0; index < height; ++index) {
      std::string text = borders_.verticals.left.value_or("");
      for (std::size_t column = 0; column < widths_.size(); ++column) {
        if (column > 0)
          text += borders_.verticals.between.value_or("");
        const auto& lines = row.lines[column];
        const std::string_view content =
            index < lines.size() ? std::string_view(lines[index]) : std::string_view();
        const Cell& cell = column < row.cells->size() ? (*row.cells)[column] : kEmptyCell;
        cell_text(content, cell.style, column, text);
      }
      text += borders_.verticals.right.value_or("");
      append_line(std::move(text), out);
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

  // Every line ends in "\n" here; the caller drops the last one.
  static void append_line(std::string text, std::string& out) {
    out += text;
    out += '\n';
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
  std::vector<RowLines> laid_out;
  laid_out.reserve(rows_.size() + 1);
  const auto lay_out = [&](const std::vector<Cell>& cells, std::optional<std::size_t> height) {
    RowLines row{&cells, height, std::vector<std::vector<std::string>>(columns)};
    for (std::size_t column = 0; column < cells.size(); ++column)
      row.lay_out(column, std::nullopt);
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
      for (const std::string& line : row.lines[column]) {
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
          row.lay_out(column, widths[column]);
      }
    }
  }

  Renderer renderer(borders_, std::move(styles), force_styling_ || terminal.is_terminal);
  renderer.set_widths(std::move(widths));
  std::string out;
  renderer.horizontal(borders_.top, out);
  auto row = laid_out.begin();
  if (header_) {
    renderer.row(*row++, out);
    renderer.horizontal(borders_.below_header, out);
  }
  for (; row != laid_out.end(); ++row) {
    renderer.row(*row, out);
    renderer.horizontal(row + 1 == laid_out.end() ? borders_.bottom : borders_.between_rows, out);
  }
  out.pop_back();
  return out;
}

}  // namespace platform::table

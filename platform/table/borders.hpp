#pragma once

// The characters a table draws around and between its cells. An absent character is not drawn
// and takes no room.

#include <optional>
#include <string>

namespace platform::table {

// A line across the table; drawn when it has a fill character.
struct HorizontalLine {
  std::optional<std::string> left;
  std::optional<std::string> fill;
  // Where the line crosses the line between two columns.
  std::optional<std::string> crossing;
  std::optional<std::string> right;
};

// The lines beside and between the cells of every text line of a row.
struct VerticalLines {
  std::optional<std::string> left;
  std::optional<std::string> between;
  std::optional<std::string> right;
};

struct Borders {
  HorizontalLine top;
  HorizontalLine below_header;
  HorizontalLine between_rows;
  HorizontalLine bottom;
  VerticalLines verticals;

  // Nothing at all: columns follow each other directly.
  static Borders none() { return {}; }
  // "─" above, between the rows and below; "═" under the header; no vertical lines.
  static Borders horizontal_rules();
  // A box around the header, closed by the line below it; columns one blank apart.
  static Borders header_box();
};

}  // namespace platform::table

#include "platform/table/borders.hpp"

namespace platform::table {

Borders Borders::horizontal_rules() {
  const HorizontalLine thin{std::nullopt, "─", "─", std::nullopt};
  Borders borders;
  borders.top = thin;
  borders.below_header = HorizontalLine{std::nullopt, "═", "═", std::nullopt};
  borders.between_rows = thin;
  borders.bottom = thin;
  return borders;
}

Borders Borders::header_box() {
  Borders borders;
  borders.top = HorizontalLine{"┌", "─", "─", "┐"};
  borders.below_header = HorizontalLine{"└", "─", "─", "┘"};
  borders.verticals = VerticalLines{"│", " ", "│"};
  return borders;
}

}  // namespace platform::table

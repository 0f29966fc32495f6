#include "kelvo/src/client/style/output_style.hpp"

#include "platform/os/standard_error.hpp"

namespace kelvo {
namespace {

platform::os::TextStyle text_style(const OutputStyle& style, std::optional<Color> color,
                                   std::optional<Attribute> attribute) {
  platform::os::TextStyle text_style;
  if (color)
    text_style.foreground = palette_index(style, *color);
  text_style.bold = attribute == Attribute::Bold;
  return text_style;
}

}  // namespace

std::uint8_t palette_index(const OutputStyle& style, Color color) {
  switch (color) {
    case Color::Red:
      return style.dark_mode ? 1 : 9;
    case Color::Green:
      return style.dark_mode ? 2 : 10;
    case Color::Yellow:
      return style.dark_mode ? 3 : 11;
    case Color::White:
      return 15;
  }
  return 15;
}

std::string style_text(const OutputStyle& style, std::string_view text, Color color,
                       std::optional<Attribute> attribute) {
  if (!style.enabled)
    return std::string(text);
  return platform::os::paint_text(text, text_style(style, color, attribute));
}

std::string styled_status_text(const OutputStyle& style, const kelvo_lib::TaskStatus& status,
                               Color color) {
  return style_text(style, status.name(), color);
}

std::string styled_number_text(bool enabled, std::uint64_t number) {
  const std::string digits = std::to_string(number);
  if (!enabled)
    return digits;
  return platform::os::paint_text(digits, platform::os::TextStyle{.foreground = {}, .bold = true});
}

platform::table::Cell styled_cell(const OutputStyle& style, const std::string& text,
                                  std::optional<Color> color, std::optional<Attribute> attribute) {
  if (!style.enabled)
    return platform::table::Cell{text, {}};
  return platform::table::Cell{text, text_style(style, color, attribute)};
}

void print_failure(const OutputStyle& style, std::string_view text) {
  platform::os::print_standard_error(style_text(style, text, Color::Red) + "\n");
}

}  // namespace kelvo

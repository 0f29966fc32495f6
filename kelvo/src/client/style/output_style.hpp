#pragma once

// The client's own styled output: whether it is styled at all, and whether red, green and
// yellow take their dark variants.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "kelvo_lib/src/task/task_status.hpp"
#include "platform/os/text_style.hpp"
#include "platform/table/cell.hpp"

namespace kelvo {

struct OutputStyle {
  bool enabled = false;
  bool dark_mode = false;
};

enum class Color { Red, Green, Yellow, White };

enum class Attribute { Bold };

// The palette index that `color` is written with under `style`.
std::uint8_t palette_index(const OutputStyle& style, Color color);

// The text in `color`, bold when asked, when the style is enabled; unchanged otherwise.
std::string style_text(const OutputStyle& style, std::string_view text, Color color,
                       std::optional<Attribute> attribute = std::nullopt);

// The status's variant name ("Running"), in `color` when the style is enabled.
std::string styled_status_text(const OutputStyle& style, const kelvo_lib::TaskStatus& status,
                               Color color);

// The number's decimal digits, bold when `enabled`.
std::string styled_number_text(bool enabled, std::uint64_t number);

// A table cell with the text; colour and attribute only when the style is enabled.
platform::table::Cell styled_cell(const OutputStyle& style, const std::string& text,
                                  std::optional<Color> color = std::nullopt,
                                  std::optional<Attribute> attribute = std::nullopt);

// Writes the text in red and a line end on standard error, after the output printed before it.
void print_failure(const OutputStyle& style, std::string_view text);

}  // namespace kelvo

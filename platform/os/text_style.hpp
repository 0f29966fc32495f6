#pragma once

// Styled text for terminals: a foreground colour from the 256-colour palette and bold.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::os {

struct TextStyle {
  std::optional<std::uint8_t> foreground;
  bool bold = false;

  friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

// False when NO_COLOR holds a non-empty UTF-8 value; bold is still written then.
bool colours_allowed();

// The text framed by the control sequences of `style` (an empty text too); unchanged for a plain
// style. `colours` false drops the foreground colour.
std::string paint_text(std::string_view text, const TextStyle& style,
                       bool colours = colours_allowed());

}  // namespace platform::os

#include "platform/os/text_style.hpp"

#include <fmt/format.h>

#include "platform/os/environment.hpp"

namespace platform::os {

bool colours_allowed() {
  const std::optional<std::string> no_color = unicode_environment_variable("NO_COLOR");
  return !no_color || no_color->empty();
}

std::string paint_text(std::string_view text, const TextStyle& style, bool colours) {
  std::string parameters;
  if (style.bold)
    parameters = "1";
  if (style.foreground && colours) {
    if (!parameters.empty())
      parameters += ';';
    parameters += fmt::format("38;5;{}", *style.foreground);
  }
  if (parameters.empty())
    return std::string(text);
  return fmt::format("\x1b[{}m{}\x1b[0m", parameters, text);
}

}  // namespace platform::os

/*
 * Turns YAML reader errors into one line of text, and builds the two common kinds: errors at a
 * position and budget breaches.
 */
#include "platform/yaml/error.hpp"

#include <fmt/format.h>

namespace platform::yaml {

std::string Error::to_string() const {
  std::string text = message;
  // Errors without a known place, such as out of memory, carry no line and column.
  if (position) {
    text += fmt::format(" at line {} column {}", position->line, position->column);
  }
  if (!context.empty()) {
    text += ", " + context;
  }
  return text;
}

Error error_at(std::string message, Position position) {
  return Error{std::move(message), position, {}};
}

Error budget_breached(std::string_view what, std::uint64_t count, std::uint64_t limit,
                      std::optional<Position> position) {
  // The count is the value that passed the limit, so it is always greater than the limit.
  return Error{fmt::format("budget breached: {} reached {}, the limit is {}", what, count, limit),
               position,
               {}};
}

}  // namespace platform::yaml

#pragma once

// Errors of the YAML reader: a message and, where the reader knows it, the place in the document.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::yaml {

// Line and column, both counted from 1; columns count characters.
struct Position {
  std::uint64_t line = 1;
  std::uint64_t column = 1;

  friend bool operator==(const Position&, const Position&) = default;
};

struct Error {
  std::string message;
  std::optional<Position> position;
  // What the parser was doing when it failed, with its own place ("while parsing a block
  // mapping at line 1 column 1"); empty for most errors.
  std::string context;

  // "message at line L column C", then ", context" when there is one.
  std::string to_string() const;
};

Error error_at(std::string message, Position position);

// "budget breached: <what> reached <count>, the limit is <limit>"
Error budget_breached(std::string_view what, std::uint64_t count, std::uint64_t limit,
                      std::optional<Position> position);

}  // namespace platform::yaml

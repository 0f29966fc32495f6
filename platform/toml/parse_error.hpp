#pragma once

// A failure to read a TOML document and its rendering with the offending line.

#include <optional>
#include <string>
#include <string_view>

#include "platform/toml/value.hpp"

namespace platform::toml {

struct ParseError {
  std::string message;
  std::optional<Span> span;
};

// "TOML parse error at line {}, column {}", the offending line with a marker under the span, then
// the message; the message alone when there is no span.
std::string render_error(std::string_view document, const ParseError& error);

}  // namespace platform::toml

#pragma once

// Why a date-time text could not be read.

#include <string_view>

namespace platform::time {

enum class ParseError {
  InvalidCharacters,
  PrematureEnd,
  TrailingInput,
  OutOfRange,
  Impossible,
};

// "input contains invalid characters", "premature end of input", ...
std::string_view message(ParseError error);

}  // namespace platform::time

#pragma once

// The four TOML string forms. Each reader starts on the opening quote.

#include <string>

#include "platform/toml/cursor.hpp"

namespace platform::toml {

// Any of the four forms; multi-line forms only when `allow_multi_line` (keys take single-line
// strings only).
std::string read_string(Cursor& cursor, bool allow_multi_line);

}  // namespace platform::toml

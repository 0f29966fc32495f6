#pragma once

// Integers, floats and date-times, read from the bare token that holds them.

#include <string_view>

#include "platform/toml/value.hpp"

namespace platform::toml {

// `token` is the text at `span`. Fails through `fail` when the token is no valid number or
// date-time.
Value read_number_or_date(std::string_view token, Span span);

}  // namespace platform::toml

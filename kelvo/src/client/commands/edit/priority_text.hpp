#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/expected.hpp"

namespace kelvo {

// A signed 32-bit decimal: an optional "+" or "-" and one or more ASCII digits,
// nothing else. The error is the reason in words.
platform::Expected<std::int32_t, std::string> parse_priority_text(std::string_view text);

}  // namespace kelvo

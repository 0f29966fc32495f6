#pragma once

// How scalars are classified: the null forms, the boolean words and the integer forms.

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/yaml/event.hpp"

namespace platform::yaml {

// No tag, the non-specific "!", or the text tag.
bool is_text_tag(std::string_view tag);

// The null tag, or a plain scalar that is empty, "~" or "null" in any letter case, whatever its
// tag. Decides whether a section or document is null.
bool is_null_scalar(const Event& event);
// The same, except that a plain scalar tagged as text is a text. Decides whether a value is
// null.
bool is_null_value(const Event& event);

// "true", "yes", "on", "y" and "false", "no", "off", "n", in any letter case, after white space
// at both ends is dropped.
std::optional<bool> parse_bool_word(std::string_view text);

// An unsigned integer after white space at both ends is dropped: an optional "+", then decimal
// digits without a leading zero, or digits after 0x, 0o or 0b; a single "_" may stand between
// two digits.
std::optional<std::uint64_t> parse_unsigned(std::string_view text);

}  // namespace platform::yaml

#include "kelvo/src/client/commands/edit/priority_text.hpp"

#include <charconv>

namespace kelvo {

platform::Expected<std::int32_t, std::string> parse_priority_text(std::string_view text) {
  if (text.empty())
    return platform::Unexpected{std::string("cannot parse integer from empty string")};
  // A plus sign is allowed, but only right before the digits.
  std::string_view number = text;
  if (number.front() == '+')
    number.remove_prefix(1);
  if (number.empty() || (number.front() == '-' && number.data() != text.data())) {
    return platform::Unexpected{std::string("invalid digit found in string")};
  }
  std::int32_t value = 0;
  const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (ec == std::errc::result_out_of_range) {
    return platform::Unexpected{std::string(text.front() == '-'
                                                ? "number too small to fit in target type"
                                                : "number too large to fit in target type")};
  }
  if (ec != std::errc{} || end != number.data() + number.size()) {
    return platform::Unexpected{std::string("invalid digit found in string")};
  }
  return value;
}

}  // namespace kelvo

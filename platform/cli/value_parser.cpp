#include "platform/cli/value_parser.hpp"

#include <limits>

#include "platform/os/path_text.hpp"
#include "platform/text/utf8.hpp"

namespace platform::cli::value_parser {

namespace {

char ascii_lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Digits after an optional sign; the reason texts name what went wrong.
Expected<std::uint64_t, std::string> parse_magnitude(std::string_view digits, std::uint64_t limit) {
  if (digits.empty())
    return Unexpected{std::string("cannot parse integer from empty string")};
  std::uint64_t value = 0;
  bool too_large = false;
  for (char c : digits) {
    if (c < '0' || c > '9')
      return Unexpected{std::string("invalid digit found in string")};
    const auto digit = static_cast<std::uint64_t>(c - '0');
    if (value > (limit - digit) / 10)
      too_large = true;
    if (!too_large)
      value = value * 10 + digit;
  }
  if (too_large)
    return Unexpected{std::string("number too large to fit in target type")};
  return value;
}

}  // namespace

bool utf8_ok(std::string_view raw) {
  return utf8::is_valid(raw);
}

bool spelling_matches(std::string_view spelling, std::string_view text, bool ignore_case) {
  if (spelling.size() != text.size())
    return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char a = ignore_case ? ascii_lower(spelling[i]) : spelling[i];
    const char b = ignore_case ? ascii_lower(text[i]) : text[i];
    if (a != b)
      return false;
  }
  return true;
}

ValueParser text() {
  return from_function<std::string>(
      [](std::string_view text) -> Expected<std::string, std::string> {
        return std::string(text);
      });
}

ValueParser path() {
  // Any system text names a path; no Unicode check.
  return ValueParser(typeid(std::filesystem::path),
                     [](std::string_view raw, bool) -> Expected<std::any, ValueFailure> {
                       return std::any(os::path_from_text(raw));
                     });
}

ValueParser unsigned_integer() {
  return from_function<std::uint64_t>(
      [](std::string_view text) -> Expected<std::uint64_t, std::string> {
        if (!text.empty() && text.front() == '+')
          text.remove_prefix(1);
        return parse_magnitude(text, std::numeric_limits<std::uint64_t>::max());
      });
}

ValueParser signed_integer32() {
  return from_function<std::int32_t>(
      [](std::string_view text) -> Expected<std::int32_t, std::string> {
        const bool negative = !text.empty() && text.front() == '-';
        if (!text.empty() && (text.front() == '+' || text.front() == '-'))
          text.remove_prefix(1);
        const std::uint64_t limit =
            negative ? std::uint64_t{1} << 31 : (std::uint64_t{1} << 31) - 1;
        auto magnitude = parse_magnitude(text, limit);
        if (!magnitude) {
          if (negative && magnitude.error() == "number too large to fit in target type") {
            return Unexpected{std::string("number too small to fit in target type")};
          }
          return Unexpected{std::move(magnitude).error()};
        }
        const auto value = static_cast<std::int64_t>(*magnitude);
        return static_cast<std::int32_t>(negative ? -value : value);
      });
}

ValueParser flag() {
  return ValueParser(typeid(bool), [](std::string_view, bool) -> Expected<std::any, ValueFailure> {
    return std::any(true);
  });
}

ValueParser count() {
  return ValueParser(typeid(std::uint8_t),
                     [](std::string_view, bool) -> Expected<std::any, ValueFailure> {
                       return std::any(std::uint8_t{1});
                     });
}

}  // namespace platform::cli::value_parser

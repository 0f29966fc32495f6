#include "platform/yaml/scalar.hpp"

#include <cctype>
#include <string>

namespace platform::yaml {
namespace {

constexpr std::string_view kWhiteSpace = " \t\r\n";

std::string_view trim(std::string_view text) {
  std::size_t begin = text.find_first_not_of(kWhiteSpace);
  if (begin == std::string_view::npos) {
    return {};
  }
  std::size_t end = text.find_last_not_of(kWhiteSpace);
  return text.substr(begin, end - begin + 1);
}

bool equals_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) {
      return false;
    }
  }
  return true;
}

bool is_plain_null_form(const Event& event) {
  return event.kind == EventKind::Scalar && event.style == ScalarStyle::Plain &&
         (event.value.empty() || event.value == "~" || equals_ignoring_case(event.value, "null"));
}

int digit_value(char c, int base) {
  int value = 99;
  if (c >= '0' && c <= '9') {
    value = c - '0';
  } else if (base == 16 && std::isxdigit(static_cast<unsigned char>(c))) {
    value = std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
  }
  return value < base ? value : -1;
}

}  // namespace

bool is_text_tag(std::string_view tag) {
  return tag.empty() || tag == "!" || tag == tags::kStr;
}

bool is_null_scalar(const Event& event) {
  return (event.kind == EventKind::Scalar && event.tag == tags::kNull) || is_plain_null_form(event);
}

bool is_null_value(const Event& event) {
  return (event.kind == EventKind::Scalar && event.tag == tags::kNull) ||
         (is_plain_null_form(event) && event.tag != tags::kStr);
}

std::optional<bool> parse_bool_word(std::string_view text) {
  text = trim(text);
  for (std::string_view word : {"true", "yes", "on", "y"}) {
    if (equals_ignoring_case(text, word)) {
      return true;
    }
  }
  for (std::string_view word : {"false", "no", "off", "n"}) {
    if (equals_ignoring_case(text, word)) {
      return false;
    }
  }
  return std::nullopt;
}

std::optional<std::uint64_t> parse_unsigned(std::string_view text) {
  text = trim(text);
  if (text.starts_with('+')) {
    text.remove_prefix(1);
  }
  int base = 10;
  if (text.size() > 2 && text[0] == '0') {
    switch (std::tolower(static_cast<unsigned char>(text[1]))) {
      case 'x':
        base = 16;
        break;
      case 'o':
        base = 8;
        break;
      case 'b':
        base = 2;
        break;
    }
    if (base != 10) {
      text.remove_prefix(2);
    }
  }
  if (text.empty() || (base == 10 && text.size() > 1 && text[0] == '0')) {
    return std::nullopt;
  }
  std::uint64_t value = 0;
  bool after_digit = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '_') {
      bool between_digits = after_digit && i + 1 < text.size() && text[i + 1] != '_';
      if (!between_digits) {
        return std::nullopt;
      }
      after_digit = false;
      continue;
    }
    int digit = digit_value(text[i], base);
    if (digit < 0 || value > (UINT64_MAX - static_cast<std::uint64_t>(digit)) / base) {
      return std::nullopt;
    }
    value = value * base + static_cast<std::uint64_t>(digit);
    after_digit = true;
  }
  return value;
}

}  // namespace platform::yaml

#include "platform/toml/scalar_reader.hpp"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "platform/toml/cursor.hpp"

namespace platform::toml {
namespace {

constexpr UInt128 kInt128Max = ~UInt128{0} >> 1;

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

int digit_value(char c, int base) {
  int value = 99;
  if (c >= '0' && c <= '9')
    value = c - '0';
  if (c >= 'a' && c <= 'f')
    value = c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    value = c - 'A' + 10;
  return value < base ? value : -1;
}

// Digits of `base` with single underscores between digits; the underscores removed.
std::optional<std::string> strip_underscores(std::string_view digits, int base) {
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    const char c = digits[i];
    if (c == '_') {
      if (i == 0 || i + 1 == digits.size() || digits[i + 1] == '_')
        return std::nullopt;
      continue;
    }
    if (digit_value(c, base) < 0)
      return std::nullopt;
    out += c;
  }
  if (out.empty())
    return std::nullopt;
  return out;
}

Value read_integer(std::string_view token, Span span) {
  int base = 10;
  bool negative = false;
  std::string_view digits = token;
  if (token.size() > 2 && token[0] == '0' &&
      (token[1] == 'x' || token[1] == 'o' || token[1] == 'b')) {
    base = token[1] == 'x' ? 16 : token[1] == 'o' ? 8 : 2;
    digits = token.substr(2);
  } else {
    if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) {
      negative = digits[0] == '-';
      digits.remove_prefix(1);
    }
    if (digits.size() > 1 && digits[0] == '0')
      fail("leading zeros are not allowed", span);
  }
  const auto plain = strip_underscores(digits, base);
  if (!plain)
    fail("invalid number", span);

  // The magnitude may reach 2^127 for a negative number.
  const UInt128 limit = kInt128Max + (negative ? 1 : 0);
  UInt128 magnitude = 0;
  for (const char c : *plain) {
    const auto digit = static_cast<UInt128>(digit_value(c, base));
    if (magnitude > (limit - digit) / static_cast<UInt128>(base))
      fail("integer number overflowed", span);
    magnitude = magnitude * static_cast<UInt128>(base) + digit;
  }
  const Int128 value =
      negative ? static_cast<Int128>(~magnitude + 1) : static_cast<Int128>(magnitude);
  return Value{value, span};
}

// Whether a decimal float text that the C++ reader calls out of range is too large (rather than
// too small): its decimal magnitude, digits before the point plus exponent, is positive.
bool is_too_large(std::string_view plain) {
  const std::size_t exponent_at = plain.find_first_of("eE");
  const std::string_view mantissa = plain.substr(0, exponent_at);
  long long exponent = 0;
  if (exponent_at != std::string_view::npos) {
    std::string_view text = plain.substr(exponent_at + 1);
    if (!text.empty() && text[0] == '+')
      text.remove_prefix(1);
    if (std::from_chars(text.data(), text.data() + text.size(), exponent).ec != std::errc{}) {
      return !text.starts_with("-");
    }
  }
  const std::size_t point = mantissa.find('.');
  const std::string_view whole = mantissa.substr(0, point);
  const std::size_t first_nonzero = whole.find_first_not_of("+-0");
  long long magnitude = first_nonzero == std::string_view::npos
                            ? 0
                            : static_cast<long long>(whole.size() - first_nonzero);
  if (magnitude == 0 && point != std::string_view::npos) {
    const std::string_view fraction = mantissa.substr(point + 1);
    magnitude = -static_cast<long long>(fraction.find_first_not_of('0'));
  }
  return magnitude + exponent > 0;
}

Value read_float(std::string_view token, Span span) {
  std::string_view body = token;
  const bool negative = body.starts_with('-');
  if (body.starts_with('+') || body.starts_with('-'))
    body.remove_prefix(1);
  if (body == "inf" || body == "nan") {
    const double special = body == "inf" ? std::numeric_limits<double>::infinity()
                                         : std::numeric_limits<double>::quiet_NaN();
    return Value{negative ? -special : special, span};
  }

  // whole [. fraction] [e exponent], each part digits with single underscores between them.
  const std::size_t exponent_at = body.find_first_of("eE");
  const std::string_view mantissa = body.substr(0, exponent_at);
  const std::size_t point = mantissa.find('.');
  const std::string_view whole_text = mantissa.substr(0, point);
  const auto whole = strip_underscores(whole_text, 10);
  if (!whole)
    fail("invalid float", span);
  if (whole->size() > 1 && (*whole)[0] == '0')
    fail("leading zeros are not allowed", span);
  std::string plain = (negative ? "-" : "") + *whole;
  if (point != std::string_view::npos) {
    const auto fraction = strip_underscores(mantissa.substr(point + 1), 10);
    if (!fraction)
      fail("invalid float", span);
    plain += "." + *fraction;
  }
  if (exponent_at != std::string_view::npos) {
    std::string_view exponent_text = body.substr(exponent_at + 1);
    std::string sign;
    if (exponent_text.starts_with('+') || exponent_text.starts_with('-')) {
      sign = exponent_text.substr(0, 1);
      exponent_text.remove_prefix(1);
    }
    const auto exponent = strip_underscores(exponent_text, 10);
    if (!exponent)
      fail("invalid float", span);
    plain += "e" + sign + *exponent;
  }

  double value = 0;
  const auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
  if (ec == std::errc::result_out_of_range) {
    if (is_too_large(plain))
      fail("floating-point number overflowed", span);
    value = negative ? -0.0 : 0.0;
  } else if (ec != std::errc{} || end != plain.data() + plain.size()) {
    fail("invalid float", span);
  }
  if (std::isinf(value))
    fail("floating-point number overflowed", span);
  return Value{value, span};
}

// Reads exactly `count` digits at `at`, advancing it.
std::optional<int> fixed_digits(std::string_view text, std::size_t& at, std::size_t count) {
  if (at + count > text.size())
    return std::nullopt;
  int value = 0;
  for (std::size_t i = 0; i < count; ++i) {
    if (!is_digit(text[at + i]))
      return std::nullopt;
    value = value * 10 + (text[at + i] - '0');
  }
  at += count;
  return value;
}

int days_in_month(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

class DateTimeReader {
 public:
  DateTimeReader(std::string_view text, Span span) : text_(text), span_(span) {}

  DateTime read() {
    DateTime result;
    if (text_.size() >= 5 && text_[4] == '-') {
      result.date = read_date();
      if (at_ == text_.size())
        return result;
      const char separator = text_[at_];
      if (separator != 'T' && separator != 't' && separator != ' ')
        invalid();
      ++at_;
    }
    result.time = read_time();
    if (result.date && at_ < text_.size())
      result.offset_minutes = read_offset();
    if (at_ != text_.size())
      invalid();
    return result;
  }

 private:
  [[noreturn]] void invalid() const { fail("invalid date-time", span_); }

  int digits(std::size_t count, int low, int high) {
    const auto value = fixed_digits(text_, at_, count);
    if (!value)
      invalid();
    if (*value < low || *value > high)
      fail("date-time field out of range", span_);
    return *value;
  }

  void expect(char c) {
    if (at_ >= text_.size() || text_[at_] != c)
      invalid();
    ++at_;
  }

  Date read_date() {
    Date date;
    date.year = digits(4, 0, 9999);
    expect('-');
    date.month = digits(2, 1, 12);
    expect('-');
    date.day = digits(2, 1, days_in_month(date.year, date.month));
    return date;
  }

  // Seconds are optional; a fraction needs them.
  Time read_time() {
    Time time;
    time.hour = digits(2, 0, 23);
    expect(':');
    time.minute = digits(2, 0, 59);
    if (at_ < text_.size() && text_[at_] == ':') {
      ++at_;
      time.second = digits(2, 0, 60);
      if (at_ < text_.size() && text_[at_] == '.') {
        ++at_;
        const std::size_t start = at_;
        std::uint32_t scale = 100'000'000;
        while (at_ < text_.size() && is_digit(text_[at_])) {
          time.nanosecond += static_cast<std::uint32_t>(text_[at_] - '0') * scale;
          scale /= 10;
          ++at_;
        }
        if (at_ == start)
          invalid();
      }
    }
    return time;
  }

  int read_offset() {
    const char c = text_[at_++];
    if (c == 'Z' || c == 'z')
      return 0;
    if (c != '+' && c != '-')
      invalid();
    const int hours = digits(2, 0, 23);
    expect(':');
    const int minutes = digits(2, 0, 59);
    return (c == '-' ? -1 : 1) * (hours * 60 + minutes);
  }

  std::string_view text_;
  Span span_;
  std::size_t at_ = 0;
};

bool looks_like_date_time(std::string_view token) {
  const bool date = token.size() >= 5 && is_digit(token[0]) && is_digit(token[1]) &&
                    is_digit(token[2]) && is_digit(token[3]) && token[4] == '-';
  const bool time =
      token.size() >= 3 && is_digit(token[0]) && is_digit(token[1]) && token[2] == ':';
  return date || time;
}

bool looks_like_float(std::string_view token) {
  if (token.starts_with("0x") || token.starts_with("0o") || token.starts_with("0b"))
    return false;
  std::string_view body = token;
  if (body.starts_with('+') || body.starts_with('-'))
    body.remove_prefix(1);
  return body == "inf" || body == "nan" || token.find_first_of(".eE") != std::string_view::npos;
}

}  // namespace

Value read_number_or_date(std::string_view token, Span span) {
  if (looks_like_date_time(token))
    return Value{DateTimeReader(token, span).read(), span};
  if (looks_like_float(token))
    return read_float(token, span);
  return read_integer(token, span);
}

}  // namespace platform::toml

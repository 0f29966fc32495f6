#include "platform/time/rfc3339.hpp"

#include <cstdlib>
#include <limits>
#include <optional>

#include "platform/text/utf8.hpp"
#include "platform/time/date_time_text.hpp"

namespace platform::time {
namespace {

bool is_white_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

char lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr std::string_view kMinusSign = "\xE2\x88\x92";  // U+2212

// Reads the text front to back; each step either consumes what it expects or records why not.
class Parser {
 public:
  explicit Parser(std::string_view text) : rest_(text) {}

  Expected<DateTime, ParseError> parse() {
    LocalFields fields;
    std::int32_t offset = 0;
    if (!(date(fields.date) && date_time_separator() && time_of_day(fields) && utc_offset(offset) &&
          end_of_text() && date_exists(fields.date))) {
      return Unexpected{error_};
    }
    const auto value = DateTime::from_local_fields(fields, offset);
    if (!value)
      return Unexpected{ParseError::Impossible};
    return *value;
  }

 private:
  bool fail(ParseError error) {
    error_ = error;
    return false;
  }
  bool check(bool in_range) { return in_range || fail(ParseError::OutOfRange); }

  void skip_blanks() {
    while (!rest_.empty()) {
      // The usual next character is an ASCII digit or sign, known without decoding.
      const auto lead = static_cast<unsigned char>(rest_.front());
      std::size_t length = 1;
      if (lead < 0x80) {
        if (!is_white_space(lead))
          return;
      } else {
        const utf8::Decoded decoded = utf8::decode_one(rest_);
        if (!decoded.code_point || !is_white_space(*decoded.code_point))
          return;
        length = decoded.length;
      }
      rest_.remove_prefix(length);
    }
  }

  // The next character is `c`.
  bool literal(char c) {
    if (rest_.empty())
      return fail(ParseError::PrematureEnd);
    if (rest_.front() != c)
      return fail(ParseError::InvalidCharacters);
    rest_.remove_prefix(1);
    return true;
  }

  // One to `max_digits` digits.
  bool number(std::size_t max_digits, std::uint64_t& value) {
    if (rest_.empty())
      return fail(ParseError::PrematureEnd);
    if (!is_digit(rest_.front()))
      return fail(ParseError::InvalidCharacters);
    value = 0;
    for (std::size_t taken = 0; taken < max_digits && !rest_.empty() && is_digit(rest_.front());
         ++taken) {
      const auto digit = static_cast<std::uint64_t>(rest_.front() - '0');
      if (value > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) {
        return fail(ParseError::OutOfRange);
      }
      value = value * 10 + digit;
      rest_.remove_prefix(1);
    }
    return true;
  }

  bool blanks_then_literal(char c) {
    skip_blanks();
    return literal(c);
  }
  bool blanks_then_number(std::size_t max_digits, std::uint64_t& value) {
    skip_blanks();
    return number(max_digits, value);
  }

  // Four digits at most, or a sign and any number of digits.
  bool year(std::int64_t& year) {
    skip_blanks();
    const bool negative = rest_.starts_with('-');
    const bool signed_year = negative || rest_.starts_with('+');
    if (signed_year)
      rest_.remove_prefix(1);
    std::uint64_t magnitude = 0;
    if (!number(signed_year ? std::numeric_limits<std::size_t>::max() : 4, magnitude))
      return false;
    // The range is symmetric, so the magnitude alone decides.
    static_assert(kMinYear == -kMaxYear);
    if (!check(magnitude <= static_cast<std::uint64_t>(kMaxYear)))
      return false;
    year = negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
    return true;
  }

  bool date(CivilDate& date) {
    std::uint64_t month = 0;
    std::uint64_t day = 0;
    if (!(year(date.year) && blanks_then_literal('-') && blanks_then_number(2, month) &&
          check(month >= 1 && month <= 12) && blanks_then_literal('-') &&
          blanks_then_number(2, day) && check(day >= 1 && day <= 31))) {
      return false;
    }
    date.month = static_cast<unsigned>(month);
    date.day = static_cast<unsigned>(day);
    return true;
  }

  bool date_exists(const CivilDate& date) {
    return check(date.day <= days_in_month(date.year, date.month));
  }

  bool date_time_separator() {
    if (rest_.empty())
      return fail(ParseError::PrematureEnd);
    const char c = rest_.front();
    if (c != 'T' && c != 't' && c != ' ')
      return fail(ParseError::InvalidCharacters);
    rest_.remove_prefix(1);
    return true;
  }

  bool time_of_day(LocalFields& fields) {
    std::uint64_t hour = 0;
    std::uint64_t minute = 0;
    std::uint64_t second = 0;
    if (!(blanks_then_number(2, hour) && check(hour <= 23) && blanks_then_literal(':') &&
          blanks_then_number(2, minute) && check(minute <= 59) && blanks_then_literal(':') &&
          blanks_then_number(2, second) && check(second <= 60) && fraction(fields.nanosecond))) {
      return false;
    }
    fields.hour = static_cast<unsigned>(hour);
    fields.minute = static_cast<unsigned>(minute);
    fields.second = static_cast<unsigned>(second);
    return true;
  }

  // "." and at least one digit; digits after the ninth are read and dropped.
  bool fraction(std::uint32_t& nanosecond) {
    nanosecond = 0;
    if (!rest_.starts_with('.'))
      return true;
    rest_.remove_prefix(1);
    if (rest_.empty())
      return fail(ParseError::PrematureEnd);
    if (!is_digit(rest_.front()))
      return fail(ParseError::InvalidCharacters);
    std::uint32_t scale = kNanosPerSecond;
    while (!rest_.empty() && is_digit(rest_.front())) {
      scale /= 10;
      nanosecond += static_cast<std::uint32_t>(rest_.front() - '0') * scale;
      rest_.remove_prefix(1);
    }
    return true;
  }

  // Exactly two digits.
  bool two_digits(unsigned& value) {
    value = 0;
    for (int i = 0; i < 2; ++i) {
      if (rest_.empty())
        return fail(ParseError::PrematureEnd);
      if (!is_digit(rest_.front()))
        return fail(ParseError::InvalidCharacters);
      value = value * 10 + static_cast<unsigned>(rest_.front() - '0');
      rest_.remove_prefix(1);
    }
    return true;
  }

  // "Z", "UTC" in any case, or a sign, hours, any ":" and blanks, minutes.
  bool utc_offset(std::int32_t& offset) {
    skip_blanks();
    if (rest_.empty())
      return fail(ParseError::PrematureEnd);
    if (lower(rest_.front()) == 'z') {
      rest_.remove_prefix(1);
      offset = 0;
      return true;
    }
    if (lower(rest_.front()) == 'u')
      return utc_word(offset);

    bool negative = false;
    if (rest_.starts_with('+') || rest_.starts_with('-')) {
      negative = rest_.front() == '-';
      rest_.remove_prefix(1);
    } else if (rest_.starts_with(kMinusSign)) {
      negative = true;
      rest_.remove_prefix(kMinusSign.size());
    } else {
      return fail(ParseError::InvalidCharacters);
    }
    unsigned hours = 0;
    unsigned minutes = 0;
    if (!two_digits(hours))
      return false;
    while (true) {
      skip_blanks();
      if (!rest_.starts_with(':'))
        break;
      rest_.remove_prefix(1);
    }
    if (!rest_.empty() && is_digit(rest_.front()) && rest_.front() > '5') {
      return fail(ParseError::OutOfRange);
    }
    if (!(two_digits(minutes) && check(hours < 24)))
      return false;
    const auto size = static_cast<std::int32_t>(hours * 3600 + minutes * 60);
    offset = negative ? -size : size;
    return true;
  }

  bool utc_word(std::int32_t& offset) {
    for (const char expected : std::string_view("utc")) {
      if (rest_.empty())
        return fail(ParseError::PrematureEnd);
      if (lower(rest_.front()) != expected)
        return fail(ParseError::InvalidCharacters);
      rest_.remove_prefix(1);
    }
    offset = 0;
    return true;
  }

  bool end_of_text() {
    skip_blanks();
    return rest_.empty() || fail(ParseError::TrailingInput);
  }

  std::string_view rest_;
  ParseError error_ = ParseError::InvalidCharacters;
};

// The form that writers use, 2024-05-01T10:00:00[.fraction](Z|+hh:mm|-hh:mm), read without
// the leniency of the parser: nothing for any other text or for values out of range, which the
// parser then reads or refuses with its reason. What this accepts, the parser reads alike.
std::optional<DateTime> parse_common_form(std::string_view text) {
  // The shortest such text: 2024-05-01T10:00:00Z.
  if (text.size() < 20)
    return std::nullopt;
  // Two digits at `at`, which the caller has made sure exist.
  const auto two_digits = [&](std::size_t at, unsigned& value) {
    const char tens = text[at];
    const char ones = text[at + 1];
    value = static_cast<unsigned>(tens - '0') * 10 + static_cast<unsigned>(ones - '0');
    return is_digit(tens) && is_digit(ones);
  };
  unsigned century = 0;
  unsigned year_of_century = 0;
  LocalFields fields;
  if (!(two_digits(0, century) && two_digits(2, year_of_century) && text[4] == '-' &&
        two_digits(5, fields.date.month) && text[7] == '-' && two_digits(8, fields.date.day) &&
        text[10] == 'T' && two_digits(11, fields.hour) && text[13] == ':' &&
        two_digits(14, fields.minute) && text[16] == ':' && two_digits(17, fields.second))) {
    return std::nullopt;
  }
  fields.date.year = century * 100 + year_of_century;
  std::size_t pos = 19;
  if (text[pos] == '.') {
    ++pos;
    if (pos == text.size() || !is_digit(text[pos]))
      return std::nullopt;
    // Digits after the ninth are read and dropped.
    for (std::uint32_t scale = kNanosPerSecond; pos < text.size() && is_digit(text[pos]); ++pos) {
      scale /= 10;
      fields.nanosecond += static_cast<std::uint32_t>(text[pos] - '0') * scale;
    }
  }
  std::int32_t offset = 0;
  if (pos + 1 == text.size() && text[pos] == 'Z') {
    // At offset 0.
  } else if (pos + 6 == text.size() && (text[pos] == '+' || text[pos] == '-')) {
    unsigned hours = 0;
    unsigned minutes = 0;
    if (!(two_digits(pos + 1, hours) && text[pos + 3] == ':' && two_digits(pos + 4, minutes) &&
          hours < 24 && minutes < 60)) {
      return std::nullopt;
    }
    const auto size = static_cast<std::int32_t>(hours * 3600 + minutes * 60);
    offset = text[pos] == '-' ? -size : size;
  } else {
    return std::nullopt;
  }
  const CivilDate& date = fields.date;
  if (date.month < 1 || date.month > 12 || date.day < 1 ||
      date.day > days_in_month(date.year, date.month) || fields.hour > 23 || fields.minute > 59 ||
      fields.second > 60) {
    return std::nullopt;
  }
  return DateTime::from_local_fields(fields, offset);
}

}  // namespace

std::string format_rfc3339(const DateTime& value) {
  std::string text = date_and_time_text(value.local_fields());
  const std::int32_t offset = value.offset_seconds();
  if (offset == 0)
    return text + "Z";
  const int minutes = (std::abs(offset) + 30) / 60;
  text += offset > 0 ? '+' : '-';
  append_padded(text, static_cast<std::uint64_t>(minutes / 60), 2);
  text += ':';
  append_padded(text, static_cast<std::uint64_t>(minutes % 60), 2);
  return text;
}

Expected<DateTime, ParseError> parse_rfc3339(std::string_view text) {
  if (const auto value = parse_common_form(text))
    return *value;
  return Parser(text).parse();
}

}  // namespace platform::time

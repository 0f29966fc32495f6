#include "platform/time/date_time_text.hpp"

#include <charconv>
#include <fmt/format.h>

namespace platform::time {
namespace {

void append_fraction(std::string& text, std::uint32_t nanosecond) {
  if (nanosecond == 0)
    return;
  text += '.';
  if (nanosecond % 1'000'000 == 0) {
    append_padded(text, nanosecond / 1'000'000, 3);
  } else if (nanosecond % 1'000 == 0) {
    append_padded(text, nanosecond / 1'000, 6);
  } else {
    append_padded(text, nanosecond, 9);
  }
}

}  // namespace

// Written without a formatter: tables and JSON write several date-times per task.
void append_padded(std::string& text, std::uint64_t value, std::size_t width) {
  char digits[20];
  const auto count =
      static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, value).ptr - digits);
  if (count < width)
    text.append(width - count, '0');
  text.append(digits, count);
}

std::string date_and_time_text(const LocalFields& fields) {
  const CivilDate& date = fields.date;
  std::string text;
  if (date.year >= 0 && date.year <= 9999) {
    append_padded(text, static_cast<std::uint64_t>(date.year), 4);
  } else {
    text = fmt::format("{:+05}", date.year);
  }
  const std::pair<char, unsigned> parts[] = {
      {'-', date.month},    {'-', date.day},      {'T', fields.hour},
      {':', fields.minute}, {':', fields.second},
  };
  for (const auto& [separator, value] : parts) {
    text += separator;
    append_padded(text, value, 2);
  }
  append_fraction(text, fields.nanosecond);
  return text;
}

}  // namespace platform::time

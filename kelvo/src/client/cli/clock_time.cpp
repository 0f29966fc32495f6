#include "kelvo/src/client/cli/clock_time.hpp"

#include <string>
#include <vector>

namespace kelvo {

namespace {

std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos)
      return parts;
    start = end + 1;
  }
}

// "30" or "30.25" (the fraction kept to the nanosecond).
std::optional<std::pair<unsigned, std::uint32_t>> seconds_with_fraction(std::string_view text) {
  const auto dot = text.find('.');
  const auto whole = parse_count(text.substr(0, dot));
  if (!whole || text.substr(0, dot).size() > 2 || *whole > 59)
    return std::nullopt;
  std::uint32_t nanos = 0;
  if (dot != std::string_view::npos) {
    const std::string_view fraction = text.substr(dot + 1);
    if (fraction.empty() || fraction.size() > 9 || !parse_count(fraction))
      return std::nullopt;
    std::uint32_t scale = 100'000'000;
    for (char c : fraction) {
      nanos += static_cast<std::uint32_t>(c - '0') * scale;
      scale /= 10;
    }
  }
  return std::pair<unsigned, std::uint32_t>{static_cast<unsigned>(*whole), nanos};
}

std::optional<unsigned> field(std::string_view text, unsigned max) {
  const auto value = parse_count(text);
  if (!value || text.size() > 2 || *value > max)
    return std::nullopt;
  return static_cast<unsigned>(*value);
}

}  // namespace

std::optional<std::int64_t> parse_count(std::string_view digits) {
  if (digits.empty() || digits.size() > 18)
    return std::nullopt;
  std::int64_t value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9')
      return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

std::optional<ClockTime> parse_clock_time(std::string_view word,
                                          std::optional<std::string_view> next_word,
                                          bool& used_next) {
  used_next = false;
  std::optional<std::string_view> meridiem;
  if (word.ends_with("am") || word.ends_with("pm")) {
    meridiem = word.substr(word.size() - 2);
    word.remove_suffix(2);
  } else if (next_word && (*next_word == "am" || *next_word == "pm")) {
    meridiem = next_word;
    used_next = true;
  }
  const auto parts = split(word, ':');
  if (parts.size() > 3 || (parts.size() == 1 && !meridiem)) {
    used_next = false;
    return std::nullopt;
  }
  ClockTime time;
  const auto hour = field(parts[0], meridiem ? 12 : 23);
  const auto minute = parts.size() > 1 ? field(parts[1], 59) : std::optional<unsigned>(0);
  const auto second = parts.size() > 2
                          ? seconds_with_fraction(parts[2])
                          : std::optional<std::pair<unsigned, std::uint32_t>>(std::pair{0u, 0u});
  if (!hour || !minute || !second || (meridiem && *hour == 0)) {
    used_next = false;
    return std::nullopt;
  }
  time.hour = meridiem ? (*hour % 12) + (*meridiem == "pm" ? 12 : 0) : *hour;
  time.minute = *minute;
  time.second = second->first;
  time.nanosecond = second->second;
  return time;
}

}  // namespace kelvo

#pragma once

// Times of day as date expressions write them: "18:30:00", "18:2:30", "03:00", "5:30pm", "5pm",
// "5:30 pm".

#include <cstdint>
#include <optional>
#include <string_view>

namespace kelvo {

struct ClockTime {
  unsigned hour = 0;
  unsigned minute = 0;
  unsigned second = 0;
  std::uint32_t nanosecond = 0;
};

// Reads a time from `word`, taking "am"/"pm" from `next_word` when the word has none of its own;
// `used_next` tells whether it did.
std::optional<ClockTime> parse_clock_time(std::string_view word,
                                          std::optional<std::string_view> next_word,
                                          bool& used_next);

// Digits only, at most 18 of them (so that sums of a few never overflow).
std::optional<std::int64_t> parse_count(std::string_view digits);

}  // namespace kelvo

#include "kelvo_lib/src/log/tail.hpp"

#include <bit>
#include <cstring>

namespace kelvo_lib {

std::string_view without_final_newline(std::string_view text, bool ends_log) {
  if (ends_log && text.ends_with('\n'))
    text.remove_suffix(1);
  return text;
}

BlockNewlines count_newlines(std::string_view text) {
  BlockNewlines counted;
  // Text without a newline, most of a long line, is passed over at the speed of a search; other
  // text a word at a time.
  std::size_t at = text.find('\n');
  if (at == std::string_view::npos)
    return counted;
  // The lowest bits of a word read from memory are its first byte's.
  static_assert(std::endian::native == std::endian::little);
  constexpr std::uint64_t kNewlines = 0x0a0a0a0a0a0a0a0a;
  constexpr std::uint64_t kLowBits = 0x7f7f7f7f7f7f7f7f;
  for (; at + sizeof(std::uint64_t) <= text.size(); at += sizeof(std::uint64_t)) {
    std::uint64_t word = 0;
    std::memcpy(&word, text.data() + at, sizeof word);
    word ^= kNewlines;
    // The high bit of each byte that was a newline, and of no other.
    std::uint64_t newlines = ~(((word & kLowBits) + kLowBits) | word | kLowBits);
    if (newlines == 0)
      continue;
    counted.count += static_cast<std::uint32_t>(std::popcount(newlines));
    for (; newlines != 0; newlines &= newlines - 1)
      counted.offset_sum += at + static_cast<std::size_t>(std::countr_zero(newlines)) / 8;
  }
  for (; at < text.size(); ++at) {
    if (text[at] == '\n') {
      ++counted.count;
      counted.offset_sum += at;
    }
  }
  return counted;
}

}  // namespace kelvo_lib

/*
 * Decodes base64 into raw bytes. Blanks and line breaks are dropped, and the count of remaining
 * symbols must be a multiple of four. Up to two trailing '=' are stripped, then each symbol's six
 * bits are shifted into a buffer, and a byte is emitted whenever eight bits are waiting. A bad
 * length or a symbol outside the alphabet gives nullopt, and empty input gives an empty string.
 */
#include "platform/yaml/base64.hpp"

#include <cstdint>

namespace platform::yaml {
namespace {

int sextet(char c) {
  if (c >= 'A' && c <= 'Z') {
    return c - 'A';
  }
  if (c >= 'a' && c <= 'z') {
    return c - 'a' + 26;
  }
  if (c >= '0' && c <= '9') {
    return c - '0' + 52;
  }
  if (c == '+') {
    return 62;
  }
  if (c == '/') {
    return 63;
  }
  return -1;
}

}  // namespace

std::optional<std::string> decode_base64(std::string_view text) {
  std::string symbols;
  for (char c : text) {
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') {
      symbols += c;
    }
  }
  if (symbols.size() % 4 != 0) {
    return std::nullopt;
  }
  std::size_t padding = 0;
  // Only the last two symbols may be padding. An '=' anywhere else reaches sextet and fails.
  while (padding < 2 && padding < symbols.size() && symbols[symbols.size() - 1 - padding] == '=') {
    ++padding;
  }
  std::string out;
  std::uint32_t bits = 0;
  int bit_count = 0;
  for (std::size_t i = 0; i < symbols.size() - padding; ++i) {
    int value = sextet(symbols[i]);
    if (value < 0) {
      return std::nullopt;
    }
    // Example: "TWE=" gives T=19, W=22 and E=4. After W, (19*64+22)>>4 = 77 = 'M'. After E, the 10
    // waiting bits shifted right by 2 give 'a'. The last two bits are dropped.
    bits = (bits << 6) | static_cast<std::uint32_t>(value);
    bit_count += 6;
    if (bit_count >= 8) {
      bit_count -= 8;
      out += static_cast<char>((bits >> bit_count) & 0xFF);
    }
  }
  return out;
}

}  // namespace platform::yaml

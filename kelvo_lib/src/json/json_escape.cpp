#include "kelvo_lib/src/json/json_escape.hpp"

#include <bit>
#include <cstdint>
#include <cstring>

#include "platform/text/utf8.hpp"

namespace kelvo_lib {
namespace {

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

// The short escape of an ASCII character, or nothing where there is none.
std::string_view short_escape(char c) {
  switch (c) {
    case '"':
      return "\\\"";
    case '\\':
      return "\\\\";
    case '\b':
      return "\\b";
    case '\f':
      return "\\f";
    case '\n':
      return "\\n";
    case '\r':
      return "\\r";
    case '\t':
      return "\\t";
    default:
      return {};
  }
}

void append_escape(std::string& out, char c) {
  if (const std::string_view escape = short_escape(c); !escape.empty()) {
    out.append(escape);
    return;
  }
  constexpr std::string_view kHexDigits = "0123456789abcdef";
  const auto code = static_cast<unsigned char>(c);
  const char escape[] = {'\\', 'u', '0', '0', kHexDigits[code >> 4], kHexDigits[code & 0xF]};
  out.append(escape, sizeof escape);
}

bool stands_as_is(unsigned char c) {
  return c >= 0x20 && c < 0x80 && c != '"' && c != '\\';
}

// The length of the bytes at the start of `text` that stand as they are. Texts are mostly such
// runs, so they are passed over eight bytes at a time: in each word, the high bit of a byte is
// set where a byte must be escaped or decoded, and exactly so for the first of them (a borrow
// only moves towards later bytes), which is the lowest in a little-endian word.
std::size_t plain_run_length(std::string_view text) {
  static_assert(std::endian::native == std::endian::little);
  constexpr std::uint64_t kOnes = 0x0101010101010101;
  constexpr std::uint64_t kHighBits = kOnes * 0x80;
  const auto bytes_below = [](std::uint64_t word, unsigned char limit) {
    return (word - kOnes * limit) & ~word & kHighBits;
  };
  const auto bytes_equal = [&](std::uint64_t word, char c) {
    return bytes_below(word ^ (kOnes * static_cast<unsigned char>(c)), 1);
  };
  std::size_t length = 0;
  for (std::uint64_t word; length + sizeof word <= text.size(); length += sizeof word) {
    std::memcpy(&word, text.data() + length, sizeof word);
    const std::uint64_t marked = (word & kHighBits) | bytes_below(word, 0x20) |
                                 bytes_equal(word, '"') | bytes_equal(word, '\\');
    if (marked != 0)
      return length + static_cast<std::size_t>(std::countr_zero(marked)) / 8;
  }
  while (length < text.size() && stands_as_is(static_cast<unsigned char>(text[length])))
    ++length;
  return length;
}

// Escapes `text`; unless it is the last of the text, a character left unfinished at its end is
// not taken. Returns how many bytes were taken.
std::size_t escape(std::string& out, std::string_view text, bool last) {
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t run = at + plain_run_length(text.substr(at));
    out.append(text.substr(at, run - at));
    at = run;
    if (at == text.size())
      break;
    if (static_cast<unsigned char>(text[at]) < 0x80) {
      append_escape(out, text[at]);
      ++at;
      continue;
    }
    const std::string_view rest = text.substr(at);
    const platform::utf8::Decoded decoded = platform::utf8::decode_one(rest);
    // Only a character cut short by the end is left for the text that follows: a byte that begins
    // none is invalid whatever follows.
    if (!decoded.code_point && !last && decoded.length == rest.size() &&
        !platform::utf8::validate(rest)->error_len) {
      return at;
    }
    out.append(decoded.code_point ? rest.substr(0, decoded.length) : kReplacementCharacter);
    at += decoded.length;
  }
  return at;
}

}  // namespace

void append_json_escaped(std::string& out, std::string_view text) {
  escape(out, text, true);
}

std::size_t append_json_escaped_piece(std::string& out, std::string_view piece) {
  return escape(out, piece, false);
}

}  // namespace kelvo_lib

#pragma once

// UTF-8 checks and conversions on byte strings that may or may not be valid UTF-8.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace platform::utf8 {

// The byte-order mark that may open a UTF-8 text.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Where a byte string stops being valid UTF-8.
struct Utf8Error {
  // Length of the longest valid prefix.
  std::size_t valid_up_to = 0;
  // Length of the invalid sequence after the prefix; absent when the input ends inside a
  // sequence that could still have been completed.
  std::optional<std::size_t> error_len;
};

std::optional<Utf8Error> validate(std::string_view bytes);

// The length of the ASCII prefix: bytes below 0x80, passed over eight at a time.
inline std::size_t ascii_prefix_length(std::string_view bytes) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080;
  std::size_t length = 0;
  for (std::uint64_t word; length + sizeof word <= bytes.size(); length += sizeof word) {
    std::memcpy(&word, bytes.data() + length, sizeof word);
    if ((word & kHighBits) != 0)
      break;
  }
  while (length < bytes.size() && static_cast<unsigned char>(bytes[length]) < 0x80)
    ++length;
  return length;
}

// Texts are mostly ASCII, which is checked inline; only what follows is validated.
inline bool is_valid(std::string_view bytes) {
  const std::size_t ascii = ascii_prefix_length(bytes);
  return ascii == bytes.size() || !validate(bytes.substr(ascii)).has_value();
}

// Whether a text that arrives in chunks from its start to its end is valid UTF-8; a character may
// be split between chunks.
class ForwardsCheck {
 public:
  // One more chunk, which comes after all the chunks so far.
  void append(std::string_view chunk);
  // Whether the chunks so far, joined, are valid UTF-8 that ends with a whole character.
  bool valid() const { return !invalid_ && unfinished_.empty(); }

 private:
  // The start of a character that the chunks so far leave unfinished.
  std::string unfinished_;
  bool invalid_ = false;
};

// Whether a text that arrives in pieces from its end to its start is valid UTF-8; a character may
// be split between pieces.
class BackwardsCheck {
 public:
  // One more piece, which comes before all the pieces so far.
  void prepend(std::string_view piece);
  // Whether the pieces so far, joined, are valid UTF-8 that begins with a whole character.
  bool valid() const { return !invalid_ && continuation_.empty(); }

 private:
  // The continuation bytes that open the pieces so far: the end of a character whose start is
  // still to come.
  std::string continuation_;
  bool invalid_ = false;
};

// One decoded code point, or an invalid sequence of `length` bytes (code_point unset).
struct Decoded {
  std::optional<char32_t> code_point;
  std::size_t length = 0;
};

// Decodes the sequence that starts at `bytes[0]`; `bytes` must not be empty. An invalid sequence
// covers the longest prefix that could have begun a valid one (at least one byte).
Decoded decode_one(std::string_view bytes);

// Replaces each invalid sequence by U+FFFD.
std::string to_lossy(std::string_view bytes);

// Appends the UTF-8 form of a code point.
void append(std::string& out, char32_t code_point);

}  // namespace platform::utf8

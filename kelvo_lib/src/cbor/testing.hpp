#pragma once

// Helpers for the tests of the readers: messages written in hex, outcomes as text.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cbor/decode_error.hpp"
#include "cbor/reader.hpp"
#include "platform/debug/formatter.hpp"

namespace kelvo_lib::cbor::testing {

// "82 01 02" -> {0x82, 0x01, 0x02}; blanks are ignored.
inline std::vector<std::uint8_t> from_hex(std::string_view hex) {
  std::vector<std::uint8_t> bytes;
  int high = -1;
  for (const char c : hex) {
    if (c == ' ')
      continue;
    const int digit = (c >= '0' && c <= '9') ? c - '0' : (c | 0x20) - 'a' + 10;
    if (high < 0) {
      high = digit;
    } else {
      bytes.push_back(static_cast<std::uint8_t>(high * 16 + digit));
      high = -1;
    }
  }
  return bytes;
}

// The compact debug text of the value read, or the text form of the error.
template <typename T>
std::string outcome(const Decoded<T>& decoded) {
  if (!decoded)
    return decoded.error().text();
  if constexpr (std::is_void_v<T>) {
    return "ok";
  } else {
    return platform::debug::to_debug(*decoded);
  }
}

// Reads a message written in hex with `read(reader)` and gives the outcome.
template <typename F>
std::string read_hex(std::string_view hex, F&& read) {
  const std::vector<std::uint8_t> message = from_hex(hex);
  Reader reader(message);
  return outcome(read(reader));
}

inline constexpr const char* kEarlyEnd =
    "Io(Custom { kind: UnexpectedEof, error: \"failed to fill whole buffer\" })";

}  // namespace kelvo_lib::cbor::testing

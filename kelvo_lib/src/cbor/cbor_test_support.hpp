#pragma once

// Helpers for the tests of the readers: messages written in hex, outcomes as text.

#include <cstdint>
#include <fmt/format.h>
#include <string>
#include <string_view>
#include <vector>

#include "kelvo_lib/src/cbor/decode_error.hpp"
#include "kelvo_lib/src/cbor/reader.hpp"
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

// Builders of messages in hex, for tests that spell out records.
inline std::string head(unsigned major, std::uint64_t argument) {
  const auto initial = [&](unsigned additional) {
    return fmt::format("{:02x}", (major << 5) | additional);
  };
  if (argument < 24)
    return initial(static_cast<unsigned>(argument));
  if (argument <= 0xff)
    return initial(24) + fmt::format("{:02x}", argument);
  if (argument <= 0xffff)
    return initial(25) + fmt::format("{:04x}", argument);
  if (argument <= 0xffffffff)
    return initial(26) + fmt::format("{:08x}", argument);
  return initial(27) + fmt::format("{:016x}", argument);
}
inline std::string text(std::string_view content) {
  std::string hex = head(3, content.size());
  for (const char c : content)
    hex += fmt::format("{:02x}", static_cast<unsigned char>(c));
  return hex;
}
inline std::string map(std::uint64_t pairs) {
  return head(5, pairs);
}
inline std::string array(std::uint64_t items) {
  return head(4, items);
}
inline std::string uint(std::uint64_t value) {
  return head(0, value);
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

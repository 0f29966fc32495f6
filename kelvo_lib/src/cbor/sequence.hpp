#pragma once

// Byte sequences and lists: an array of elements, or a byte string giving one element per byte.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "kelvo_lib/src/cbor/items.hpp"
#include "kelvo_lib/src/cbor/messages.hpp"
#include "kelvo_lib/src/cbor/reader.hpp"
#include "kelvo_lib/src/cbor/string.hpp"

namespace kelvo_lib::cbor {

// A declared count reserves room for at most 1 MiB of elements, and for no more elements than
// bytes remain, so that a large count in a short message costs no large allocation.
inline constexpr std::size_t kMaxReserveBytes = 1024 * 1024;

template <typename T>
std::size_t capped_reserve(const Reader& reader, std::uint64_t count) {
  return static_cast<std::size_t>(
      std::min<std::uint64_t>({count, reader.remaining(), kMaxReserveBytes / sizeof(T)}));
}

// Room for a definite sequence. A byte string of one-byte elements that the message holds whole
// gets all of its room at once: it costs no more than the message, and growing it step by step
// would hold up to twice as much while the elements move.
template <typename T>
std::size_t reserve_for(const Reader& reader, const Header& header) {
  if (sizeof(T) == 1 && header.is(Major::Bytes) && header.argument <= reader.remaining())
    return static_cast<std::size_t>(header.argument);
  return capped_reserve<T>(reader, header.argument);
}

// `read_element(reader)` reads one array element as Decoded<T>; `from_byte(byte)` turns a byte of
// a byte string into Decoded<T>. The array takes a level, the byte string none.
template <typename T, typename ReadElement, typename FromByte>
Decoded<std::vector<T>> read_sequence(Reader& reader, ReadElement&& read_element,
                                      FromByte&& from_byte) {
  KELVO_DECODE_ASSIGN(const Header header, reader.pull_skipping_tags());
  std::vector<T> elements;
  if (!header.indefinite)
    elements.reserve(reserve_for<T>(reader, header));
  if (header.is(Major::Bytes)) {
    std::optional<DecodeError> refused;
    KELVO_DECODE_TRY(read_string_pieces(reader, header, [&](std::string_view piece) {
      for (const char byte : piece) {
        if (refused)
          return;
        auto element = from_byte(static_cast<std::uint8_t>(byte));
        if (!element) {
          refused = std::move(element).error();
          return;
        }
        elements.push_back(std::move(*element));
      }
    }));
    if (refused)
      return platform::Unexpected{std::move(*refused)};
    return elements;
  }
  if (!header.is(Major::Array))
    return platform::Unexpected{invalid_type(header, "array")};
  KELVO_DECODE_TRY(for_each_item(reader, header, [&]() -> Decoded<void> {
    KELVO_DECODE_ASSIGN(T element, read_element(reader));
    elements.push_back(std::move(element));
    return {};
  }));
  return elements;
}

}  // namespace kelvo_lib::cbor

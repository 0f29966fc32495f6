#pragma once

// Enumerations: a variant name as a text, or a map of one entry from the name to the payload.

#include <cstddef>
#include <span>
#include <string_view>

#include "kelvo_lib/src/cbor/identifier.hpp"
#include "kelvo_lib/src/cbor/messages.hpp"
#include "kelvo_lib/src/cbor/reader.hpp"

namespace kelvo_lib::cbor {

// Reads the variant name and calls `read_variant(index)` (index into `names`) to read whatever
// the variant needs: in the text form its payload is the item after the text, in the map form
// the entry's value. A variant that reads nothing leaves the entry's value in the message.
template <typename F>
auto read_enum(Reader& reader, std::span<const std::string_view> names, F&& read_variant)
    -> decltype(read_variant(std::size_t{})) {
  KELVO_DECODE_ASSIGN(const Header header, reader.pull_skipping_tags());
  if (header.is(Major::Text)) {
    reader.put_back(header);
  } else if (!header.is_definite(Major::Map) || header.argument != 1) {
    return platform::Unexpected{invalid_type(header, "enum")};
  }
  return with_level(reader, [&]() -> decltype(read_variant(std::size_t{})) {
    KELVO_DECODE_ASSIGN(const std::string_view name, read_identifier(reader));
    const auto index = find_name(names, name);
    if (!index)
      return platform::Unexpected{unknown_variant(name, names)};
    return read_variant(*index);
  });
}

}  // namespace kelvo_lib::cbor

#pragma once

#include <optional>
#include <utility>

#include "kelvo_lib/src/cbor/reader.hpp"

namespace kelvo_lib::cbor {

// Null or undefined are absent; anything else is read by `read`. One header is looked at
// without skipping tags, so a tagged null is present and `read` refuses it.
template <typename F>
auto read_optional(Reader& reader, F&& read)
    -> Decoded<std::optional<typename decltype(read(reader))::value_type>> {
  KELVO_DECODE_ASSIGN(const Header header, reader.pull());
  if (header.is_absent())
    return std::nullopt;
  reader.put_back(header);
  KELVO_DECODE_ASSIGN(auto value, read(reader));
  return std::optional{std::move(value)};
}

}  // namespace kelvo_lib::cbor

#pragma once

// Record keys and variant names: a definite text or byte string that fits the scratch area,
// compared byte for byte with the known names.

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "kelvo_lib/src/cbor/reader.hpp"

namespace kelvo_lib::cbor {

// The identifier's bytes; anything else is refused with "str or bytes", so no field or variant
// is ever named by its index.
Decoded<std::string_view> read_identifier(Reader& reader);

// The index of the name that `identifier` equals, letter case significant. The names differ
// from each other; `likely` is the index looked at first.
inline std::optional<std::size_t> find_name(std::span<const std::string_view> names,
                                            std::string_view identifier, std::size_t likely = 0) {
  if (likely < names.size() && names[likely] == identifier)
    return likely;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Length first, then the bytes.
    if (names[i] == identifier)
      return i;
  }
  return std::nullopt;
}

}  // namespace kelvo_lib::cbor

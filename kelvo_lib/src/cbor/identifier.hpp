#pragma once

// Record keys and variant names: a definite text or byte string that fits the scratch area,
// compared byte for byte with the known names.

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "cbor/reader.hpp"

namespace kelvo_lib::cbor {

// The identifier's bytes; anything else is refused with "str or bytes", so no field or variant
// is ever named by its index.
Decoded<std::string_view> read_identifier(Reader& reader);

// The index of the name that `identifier` equals, letter case significant.
std::optional<std::size_t> find_name(std::span<const std::string_view> names,
                                     std::string_view identifier);

}  // namespace kelvo_lib::cbor

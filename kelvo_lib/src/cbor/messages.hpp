#pragma once

// The refusals that readers give for well-formed items, with their exact texts.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "kelvo_lib/src/cbor/decode_error.hpp"
#include "kelvo_lib/src/cbor/header.hpp"

namespace kelvo_lib::cbor {

// How a refusal by header alone names the item found: "integer `5`", "string", "map", ...
std::string describe(const Header& header);

// "invalid type: {found}, expected {expected}"
DecodeError invalid_type(std::string_view found, std::string_view expected);
inline DecodeError invalid_type(const Header& found, std::string_view expected) {
  return invalid_type(describe(found), expected);
}
// "invalid value: {found}, expected {expected}"
DecodeError invalid_value(std::string_view found, std::string_view expected);
// "invalid length {length}, expected {expected}"
DecodeError invalid_length(std::uint64_t length, std::string_view expected);
// "unknown variant `{name}`, expected {names}"; `name` may hold any bytes.
DecodeError unknown_variant(std::string_view name, std::span<const std::string_view> names);
DecodeError duplicate_field(std::string_view name);
DecodeError missing_field(std::string_view name);

// `a`; `a` or `b`; one of `a`, `b`, `c`
std::string expected_names(std::span<const std::string_view> names);

}  // namespace kelvo_lib::cbor

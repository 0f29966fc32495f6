#pragma once

// Records: a map, definite or indefinite, from field names to values, in any order.

#include <array>
#include <cstddef>
#include <string_view>

#include "kelvo_lib/src/cbor/identifier.hpp"
#include "kelvo_lib/src/cbor/items.hpp"
#include "kelvo_lib/src/cbor/messages.hpp"
#include "kelvo_lib/src/cbor/reader.hpp"
#include "kelvo_lib/src/cbor/skip.hpp"

namespace kelvo_lib::cbor {

struct Field {
  std::string_view name;
  bool required = true;
};

// Reads a record whose fields are `fields`, in declaration order; `read_field(index)` reads the
// value of the field `fields[index]` and returns Decoded<void>. A key that names no field has
// its value skipped; a field's second key is "duplicate field" before its value is read; after
// the map the first required field not seen is "missing field".
template <std::size_t N, typename F>
Decoded<void> read_record(Reader& reader, const std::array<Field, N>& fields, F&& read_field) {
  std::array<std::string_view, N> names;
  for (std::size_t i = 0; i < N; ++i)
    names[i] = fields[i].name;

  KELVO_DECODE_ASSIGN(const Header header, reader.pull_skipping_tags());
  if (!header.is(Major::Map))
    return platform::Unexpected{invalid_type(header, "map")};
  std::array<bool, N> seen{};
  // Writers put the fields in declaration order, so the field after the last one is tried first.
  std::size_t next = 0;
  KELVO_DECODE_TRY(for_each_item(reader, header, [&]() -> Decoded<void> {
    KELVO_DECODE_ASSIGN(const std::string_view key, read_identifier(reader));
    const auto index = find_name(names, key, next);
    if (!index)
      return skip_value(reader);
    if (seen[*index])
      return platform::Unexpected{duplicate_field(names[*index])};
    KELVO_DECODE_TRY(read_field(*index));
    seen[*index] = true;
    next = *index + 1;
    return {};
  }));
  for (std::size_t i = 0; i < N; ++i) {
    if (fields[i].required && !seen[i])
      return platform::Unexpected{missing_field(names[i])};
  }
  return {};
}

}  // namespace kelvo_lib::cbor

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

// One field of a record: `id` is its enumerator in the record's own enumeration of its fields.
template <typename Id>
struct Field {
  Id id;
  std::string_view name;
  bool required = true;
};

// The fields of a record in declaration order, each at the position that its enumerator's value
// gives: a table that lists them in another order does not compile.
template <typename Id, std::size_t N>
struct Fields {
  consteval explicit Fields(const Field<Id> (&entries)[N]) {
    for (std::size_t i = 0; i < N; ++i) {
      if (static_cast<std::size_t>(entries[i].id) != i)
        throw "the fields are not in the order of their enumeration";
      names[i] = entries[i].name;
      required[i] = entries[i].required;
    }
  }

  std::array<std::string_view, N> names{};
  std::array<bool, N> required{};
};

// fields<TaskField>({{TaskField::Id, "id"}, {TaskField::Label, "label", false}, ...})
template <typename Id, std::size_t N>
consteval Fields<Id, N> fields(const Field<Id> (&entries)[N]) {
  return Fields<Id, N>(entries);
}

// Reads a record whose fields are `fields`; `read_field(id)` reads the value of the field `id`
// and returns Decoded<void>. A key that names no field has its value skipped; a field's second
// key is "duplicate field" before its value is read; after the map the first required field not
// seen, in declaration order, is "missing field".
template <typename Id, std::size_t N, typename F>
Decoded<void> read_record(Reader& reader, const Fields<Id, N>& fields, F&& read_field) {
  const std::array<std::string_view, N>& names = fields.names;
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
    KELVO_DECODE_TRY(read_field(static_cast<Id>(*index)));
    seen[*index] = true;
    next = *index + 1;
    return {};
  }));
  for (std::size_t i = 0; i < N; ++i) {
    if (fields.required[i] && !seen[i])
      return platform::Unexpected{missing_field(names[i])};
  }
  return {};
}

}  // namespace kelvo_lib::cbor

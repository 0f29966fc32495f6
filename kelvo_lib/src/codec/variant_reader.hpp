#pragma once

// Enumerations whose variants are the alternatives of a std::variant, named in its order. The
// reader of each variant is picked by its alternative's type, so a name never reaches the reader
// of another variant, and a variant without a reader does not compile.

#include <array>
#include <cstddef>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "kelvo_lib/src/cbor/enumeration.hpp"

namespace kelvo_lib {

// The tag that names an alternative to its reader: [&](Alternative<State>) { ... }.
template <typename T>
using Alternative = std::type_identity<T>;

namespace variant_reader_detail {

template <typename Variant, typename Result, std::size_t I, typename ReadVariant>
cbor::Decoded<Result> read_one(ReadVariant& read_variant, std::string_view name) {
  using Tag = Alternative<std::variant_alternative_t<I, Variant>>;
  if constexpr (std::is_invocable_v<ReadVariant&, Tag, std::string_view>) {
    return read_variant(Tag{}, name);
  } else {
    return read_variant(Tag{});
  }
}

// The reader of alternative `index`, tried from I on; each returns straight to the caller.
template <typename Variant, typename Result, std::size_t I, typename ReadVariant>
cbor::Decoded<Result> read_chosen(std::size_t index, std::string_view name,
                                  ReadVariant& read_variant) {
  if constexpr (I + 1 < std::variant_size_v<Variant>) {
    if (index != I)
      return read_chosen<Variant, Result, I + 1>(index, name, read_variant);
  }
  return read_one<Variant, Result, I>(read_variant, name);
}

}  // namespace variant_reader_detail

// Reads the variant name and its payload (see cbor::read_enum) into a Result that holds a
// Variant: `read_variant(Alternative<A>{})`, or `read_variant(Alternative<A>{}, name)` for a
// reader that wants the name, reads the payload of the alternative A that the name chose and
// returns Decoded<Result>.
template <typename Variant, typename Result, typename ReadVariant>
cbor::Decoded<Result> read_variant(
    cbor::Reader& reader, const std::array<std::string_view, std::variant_size_v<Variant>>& names,
    ReadVariant&& read_variant) {
  return cbor::read_enum(reader, names, [&](std::size_t index) {
    return variant_reader_detail::read_chosen<Variant, Result, 0>(index, names[index],
                                                                  read_variant);
  });
}

}  // namespace kelvo_lib

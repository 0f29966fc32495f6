#pragma once

#include <cstdint>
#include <map>

#include "kelvo_lib/src/cbor/integer.hpp"
#include "kelvo_lib/src/cbor/items.hpp"
#include "kelvo_lib/src/cbor/messages.hpp"
#include "kelvo_lib/src/cbor/reader.hpp"

namespace kelvo_lib {

// Reads a map keyed by task id: `read_entry(id)` reads the value of each entry and returns
// Decoded<void>.
template <typename ReadEntry>
cbor::Decoded<void> read_id_entries(cbor::Reader& reader, ReadEntry&& read_entry) {
  KELVO_DECODE_ASSIGN(const cbor::Header header, reader.pull_skipping_tags());
  if (!header.is(cbor::Major::Map))
    return platform::Unexpected{cbor::invalid_type(header, "map")};
  return cbor::for_each_item(reader, header, [&]() -> cbor::Decoded<void> {
    KELVO_DECODE_ASSIGN(const std::uint64_t id, cbor::read_u64(reader));
    return read_entry(id);
  });
}

// A map keyed by task id, ordered by id; a later entry for an id replaces the earlier one.
// `read_into(reader, value)` reads one value into a default-constructed T and returns
// Decoded<void>; values are read in place, so that large ones are never moved.
template <typename T, typename ReadInto>
cbor::Decoded<std::map<std::uint64_t, T>> read_id_map(cbor::Reader& reader, ReadInto&& read_into) {
  std::map<std::uint64_t, T> entries;
  KELVO_DECODE_TRY(read_id_entries(reader, [&](std::uint64_t id) {
    // Ids usually come in ascending order, so the end is tried first as the place for the entry.
    const std::size_t before = entries.size();
    const auto entry = entries.try_emplace(entries.end(), id);
    if (entries.size() == before)
      entry->second = T{};
    return read_into(reader, entry->second);
  }));
  return entries;
}

}  // namespace kelvo_lib

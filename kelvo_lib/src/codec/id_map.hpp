#pragma once

#include <cstdint>
#include <map>

#include "cbor/integer.hpp"
#include "cbor/items.hpp"
#include "cbor/messages.hpp"
#include "cbor/reader.hpp"

namespace kelvo_lib {

// A map keyed by task id, ordered by id; a later entry for an id replaces the earlier one.
// `read_value(reader)` reads one value as Decoded<T>.
template <typename T, typename ReadValue>
cbor::Decoded<std::map<std::uint64_t, T>> read_id_map(cbor::Reader& reader,
                                                      ReadValue&& read_value) {
  KELVO_DECODE_ASSIGN(const cbor::Header header, reader.pull_skipping_tags());
  if (!header.is(cbor::Major::Map))
    return platform::Unexpected{cbor::invalid_type(header, "map")};
  std::map<std::uint64_t, T> entries;
  KELVO_DECODE_TRY(cbor::for_each_item(reader, header, [&]() -> cbor::Decoded<void> {
    KELVO_DECODE_ASSIGN(const std::uint64_t id, cbor::read_u64(reader));
    KELVO_DECODE_ASSIGN(T value, read_value(reader));
    entries.insert_or_assign(id, std::move(value));
    return {};
  }));
  return entries;
}

}  // namespace kelvo_lib

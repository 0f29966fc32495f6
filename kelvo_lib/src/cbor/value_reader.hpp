#pragma once

#include "kelvo_lib/src/cbor/reader.hpp"
#include "kelvo_lib/src/cbor/value.hpp"

namespace kelvo_lib::cbor {

// Reads one item of any kind as a generic value, for payloads that are valid CBOR but no known
// message. Arrays, maps and tags take a level; undefined reads as null; texts must be valid
// UTF-8; an unassigned simple value or a stray break is refused.
Decoded<Value> read_value(Reader& reader);

}  // namespace kelvo_lib::cbor

#pragma once

#include "kelvo_lib/src/cbor/reader.hpp"

namespace kelvo_lib::cbor {

// false or true, tags skipped; anything else is "expected bool" at the header's position.
Decoded<bool> read_bool(Reader& reader);

}  // namespace kelvo_lib::cbor

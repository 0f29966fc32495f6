#pragma once

#include "kelvo_lib/src/cbor/reader.hpp"

namespace kelvo_lib::cbor {

// Reads one item of any kind whole and drops it. Arrays, maps and tags take a level while their
// items are skipped; texts must be valid UTF-8; an unassigned simple value or a break in place
// of an item is refused.
Decoded<void> skip_value(Reader& reader);

}  // namespace kelvo_lib::cbor

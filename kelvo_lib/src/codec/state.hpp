#pragma once

#include "kelvo_lib/src/cbor/reader.hpp"
#include "kelvo_lib/src/task/state.hpp"

namespace kelvo_lib {

// The daemon's state: `tasks` by id and `groups` by name, both required.
cbor::Decoded<State> deserialize_state(cbor::Reader& reader);

}  // namespace kelvo_lib

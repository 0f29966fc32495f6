#pragma once

#include "cbor/reader.hpp"
#include "task/state.hpp"

namespace kelvo_lib {

// The daemon's state: `tasks` by id and `groups` by name, both required.
cbor::Decoded<State> deserialize_state(cbor::Reader& reader);

}  // namespace kelvo_lib

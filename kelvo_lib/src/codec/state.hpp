#pragma once

#include <cstdint>
#include <optional>

#include "kelvo_lib/src/cbor/reader.hpp"
#include "kelvo_lib/src/task/state.hpp"

namespace kelvo_lib {

// The daemon's state: `tasks` by id and `groups` by name, both required. With `only_task` the
// state keeps that task alone, when it has it: every other task is read with the same checks and
// errors, but not built.
cbor::Decoded<State> deserialize_state(cbor::Reader& reader,
                                       std::optional<std::uint64_t> only_task = std::nullopt);

}  // namespace kelvo_lib

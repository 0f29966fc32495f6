#pragma once

#include <cstdint>

#include "kelvo_lib/src/cbor/reader.hpp"
#include "kelvo_lib/src/message/response.hpp"

namespace kelvo_lib {

// One response from the start of the reader's message: the variant name as a text (the payload
// is then the next item) or a map of one entry from the name to the payload. Close reads nothing
// more; whatever follows the response is not looked at.
cbor::Decoded<Response> deserialize_response(cbor::Reader& reader);
// The same, but a state keeps the task `task_id` alone (see deserialize_state).
cbor::Decoded<Response> deserialize_response_for_task(cbor::Reader& reader, std::uint64_t task_id);

}  // namespace kelvo_lib

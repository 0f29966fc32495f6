#pragma once

// The payloads of the responses that are records or maps of their own.

#include <vector>

#include "kelvo_lib/src/cbor/reader.hpp"
#include "kelvo_lib/src/message/response.hpp"

namespace kelvo_lib {

cbor::Decoded<AddedTaskResponse> deserialize_added_task(cbor::Reader& reader);
cbor::Decoded<std::vector<EditableTask>> deserialize_editable_tasks(cbor::Reader& reader);
cbor::Decoded<std::map<std::uint64_t, TaskLogResponse>> deserialize_logs(cbor::Reader& reader);
cbor::Decoded<GroupResponse> deserialize_group_response(cbor::Reader& reader);
cbor::Decoded<StreamResponse> deserialize_stream(cbor::Reader& reader);

}  // namespace kelvo_lib

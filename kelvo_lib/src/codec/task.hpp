#pragma once

#include "cbor/reader.hpp"
#include "task/task.hpp"

namespace kelvo_lib {

// A task record: eleven fields by name, `label` the only optional one.
cbor::Decoded<Task> deserialize_task(cbor::Reader& reader);

}  // namespace kelvo_lib

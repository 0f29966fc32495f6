#pragma once

#include "kelvo_lib/src/cbor/reader.hpp"
#include "kelvo_lib/src/task/task.hpp"

namespace kelvo_lib {

// A task record: eleven fields by name, `label` the only optional one.
cbor::Decoded<Task> deserialize_task(cbor::Reader& reader);
// The same, read into `task`, which must hold a default-constructed Task.
cbor::Decoded<void> read_task(cbor::Reader& reader, Task& task);
// A task record read with every check and error of deserialize_task, its value dropped: for a
// caller that needs one task out of many, at a fraction of the cost.
cbor::Decoded<void> skip_task(cbor::Reader& reader);

}  // namespace kelvo_lib

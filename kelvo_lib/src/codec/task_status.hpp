#pragma once

#include "kelvo_lib/src/cbor/reader.hpp"
#include "kelvo_lib/src/task/task_status.hpp"

namespace kelvo_lib {

// Every variant carries named fields, as a map or an array (see read_struct_variant); a Locked
// status holds another status, read by this same reader.
cbor::Decoded<TaskStatus> deserialize_task_status(cbor::Reader& reader);
// The same with the date-times as written (see read_date_time_as_written).
cbor::Decoded<TaskStatus> read_task_status_as_written(cbor::Reader& reader);

}  // namespace kelvo_lib

#pragma once

#include "kelvo_lib/src/cbor/reader.hpp"
#include "kelvo_lib/src/task/task_result.hpp"

namespace kelvo_lib {

// Success, Killed, Errored and DependencyFailed by name alone; Failed with a signed 32-bit exit
// code and FailedToSpawn with a text as their payloads.
cbor::Decoded<TaskResult> deserialize_task_result(cbor::Reader& reader);

}  // namespace kelvo_lib

#pragma once

// The JSON forms of tasks, their statuses and results, as the status, group and log commands
// print them.

#include <nlohmann/json.hpp>

#include "kelvo_lib/src/error/encode_error.hpp"
#include "kelvo_lib/src/json/json_writer.hpp"
#include "kelvo_lib/src/task/task.hpp"
#include "platform/base/expected.hpp"

namespace kelvo_lib {

using Json = nlohmann::ordered_json;

// "Success", {"Failed":2}, {"FailedToSpawn":"reason"}
void write_task_result(JsonWriter& json, const TaskResult& result);
// {"Running":{"enqueued_at":"...","start":"..."}}
void write_task_status(JsonWriter& json, const TaskStatus& status);
// The task's eleven fields in order; fails, having written nothing, only for a path that is not
// valid UTF-8.
platform::Expected<void, EncodeError> write_task(JsonWriter& json, const Task& task);

// The same forms as values, for documents built around them.
Json task_result_json(const TaskResult& result);
platform::Expected<Json, EncodeError> task_json(const Task& task);

// The compact text of a value; bytes that are not valid UTF-8 come out as U+FFFD.
std::string compact_json(const Json& value);

}  // namespace kelvo_lib

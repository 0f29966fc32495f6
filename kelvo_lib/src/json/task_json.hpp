#pragma once

// The JSON forms of tasks, their statuses and results, as the status, group and log commands
// print them.

#include <nlohmann/json.hpp>

#include "platform/os/expected.hpp"
#include "task/path_text.hpp"
#include "task/task.hpp"

namespace kelvo_lib {

using Json = nlohmann::ordered_json;

// "Success", {"Failed":2}, {"FailedToSpawn":"reason"}
Json task_result_json(const TaskResult& result);
// {"Running":{"enqueued_at":"...","start":"..."}}
Json task_status_json(const TaskStatus& status);
// The task's eleven fields in order; fails only for a path that is not valid UTF-8.
platform::Expected<Json, EncodeError> task_json(const Task& task);

// The compact text of a value; bytes that are not valid UTF-8 come out as U+FFFD.
std::string compact_json(const Json& value);

}  // namespace kelvo_lib

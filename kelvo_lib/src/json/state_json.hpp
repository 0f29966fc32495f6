#pragma once

// The JSON forms of the daemon's state and of its groups.

#include <map>
#include <string>

#include "json/task_json.hpp"
#include "task/state.hpp"

namespace kelvo_lib {

// {"default":{"status":"Running","parallel_tasks":1},...} in the order of the names.
Json groups_json(const std::map<std::string, Group>& groups);

// {"tasks":{"1":{...}},"groups":{...}}, compact.
platform::Expected<std::string, EncodeError> write_state_json(const State& state);
std::string write_groups_json(const std::map<std::string, Group>& groups);

}  // namespace kelvo_lib

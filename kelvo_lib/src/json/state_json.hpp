#pragma once

// The JSON forms of the daemon's state and of its groups.

#include <cstdint>
#include <map>
#include <span>
#include <string>

#include "kelvo_lib/src/json/task_json.hpp"
#include "kelvo_lib/src/task/state.hpp"

namespace kelvo_lib {

// {"tasks":{"1":{...}},"groups":{...}}, compact, the tasks by id and the groups by name.
platform::Expected<std::string, EncodeError> write_state_json(const State& state);
// The same for tasks that stay where they are, in id order and each id once, with the groups of
// their state.
platform::Expected<std::string, EncodeError> write_state_json(
    std::span<const Task* const> tasks, const std::map<std::string, Group>& groups);
// {"default":{"status":"Running","parallel_tasks":1},...} in the order of the names.
std::string write_groups_json(const std::map<std::string, Group>& groups);

}  // namespace kelvo_lib

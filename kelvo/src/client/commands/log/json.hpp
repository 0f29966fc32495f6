#pragma once

// The JSON form of the log command: every task of the reply with its output as text.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "client/commands/command_result.hpp"
#include "message/response.hpp"
#include "settings/settings.hpp"

namespace kelvo {

// A task's output as the JSON form shows it; a failure to get it is described in its place.
std::string local_output_text(std::uint64_t task_id, const kelvo_lib::Settings& settings,
                              std::optional<std::uint64_t> lines);
std::string remote_output_text(const std::optional<std::vector<std::uint8_t>>& output);

// {"<id>":{"task":{...},"output":"..."},...} and a line end on standard output. The tasks'
// environments are left out. Fails only for a task whose path is not valid UTF-8.
CommandResult write_logs_as_json(std::map<std::uint64_t, kelvo_lib::TaskLogResponse> logs,
                                 const kelvo_lib::Settings& settings,
                                 std::optional<std::uint64_t> lines);

}  // namespace kelvo

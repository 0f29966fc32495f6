#pragma once

// The JSON form of the log command: every task of the reply with its output as text.

#include <cstdint>
#include <map>
#include <optional>

#include "kelvo/src/client/commands/command_result.hpp"
#include "kelvo_lib/src/message/response.hpp"
#include "kelvo_lib/src/settings/settings.hpp"

namespace kelvo {

// {"<id>":{"task":{...},"output":"..."},...} and a line end on standard output. The tasks'
// environments are left out. An output that cannot be read or is not valid UTF-8 is described
// in its place. The outputs are streamed: none is held whole. Fails for a task whose path is not
// valid UTF-8 (then nothing is printed), and for an output that fails to be read a second time.
Reported<void> write_logs_as_json(std::map<std::uint64_t, kelvo_lib::TaskLogResponse> logs,
                                  const kelvo_lib::Settings& settings,
                                  std::optional<std::uint64_t> lines);

}  // namespace kelvo

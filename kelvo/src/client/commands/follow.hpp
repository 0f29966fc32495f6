#pragma once

// Shows a task's output while it runs: by tailing its log file, or as the daemon streams it.

#include <asio/awaitable.hpp>
#include <cstdint>
#include <optional>

#include "kelvo/src/client/commands/command_result.hpp"
#include "kelvo/src/client/style/output_style.hpp"
#include "kelvo_lib/src/network/client.hpp"
#include "kelvo_lib/src/settings/settings.hpp"
#include "kelvo_lib/src/task/state.hpp"

namespace kelvo {

// Without a task id the one running or paused task is followed (from the daemon: whatever it
// chooses). `lines` shows only the last lines of the output so far. Ends the command with exit
// code 1 when the task does not exist or disappears, or the daemon's stream fails.
asio::awaitable<CommandResult> follow_task_output(kelvo_lib::Client& client,
                                                  kelvo_lib::Settings settings,
                                                  std::optional<std::uint64_t> task_id,
                                                  std::optional<std::uint64_t> lines,
                                                  const OutputStyle& style);

// The one task that is running or paused, or an error report that says why there is none.
Reported<std::uint64_t> single_running_task(const kelvo_lib::State& state);

}  // namespace kelvo

#pragma once

// Blocks until the selected tasks reach a target status, announcing what it sees on the way.

#include <asio/awaitable.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kelvo/src/client/cli/wait_status.hpp"
#include "kelvo/src/client/commands/command_result.hpp"
#include "kelvo/src/client/style/output_style.hpp"
#include "kelvo_lib/src/network/client.hpp"

namespace kelvo {

// Polls the daemon's state until no selected task is left to watch. With the target Success, a
// watched task that ends otherwise ends the command with exit code 1.
asio::awaitable<CommandResult> wait_for_tasks(kelvo_lib::Client& client, const OutputStyle& style,
                                              std::vector<std::uint64_t> task_ids,
                                              std::optional<std::string> group, bool all,
                                              bool quiet, std::optional<WaitStatus> status);

}  // namespace kelvo

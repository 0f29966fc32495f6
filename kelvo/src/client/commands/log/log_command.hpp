#pragma once

// The `log` command: the output of finished and running tasks, as text or as JSON.

#include <asio/awaitable.hpp>

#include "kelvo/src/client/cli/subcommand.hpp"
#include "kelvo/src/client/commands/command_result.hpp"
#include "kelvo/src/client/style/output_style.hpp"
#include "kelvo_lib/src/network/client.hpp"
#include "kelvo_lib/src/settings/settings.hpp"

namespace kelvo {

// Fails only when the request or the reply fails; a task whose output cannot be shown is
// reported and the others are shown all the same.
asio::awaitable<CommandResult> show_task_logs(kelvo_lib::Client& client,
                                              const kelvo_lib::Settings& settings,
                                              const OutputStyle& style, Subcommand::Log log);

}  // namespace kelvo

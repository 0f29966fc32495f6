#pragma once

// The `log` command: the output of finished and running tasks, as text or as JSON.

#include <asio/awaitable.hpp>

#include "client/cli/sub_command.hpp"
#include "client/commands/command_result.hpp"
#include "client/style/output_style.hpp"
#include "network/client.hpp"
#include "settings/settings.hpp"

namespace kelvo {

// Fails only when the request or the reply fails; a task whose output cannot be shown is
// reported and the others are shown all the same.
asio::awaitable<CommandResult> show_task_logs(kelvo_lib::Client& client,
                                              const kelvo_lib::Settings& settings,
                                              const OutputStyle& style, SubCommand::Log log);

}  // namespace kelvo

#pragma once

// The `restart` command: runs finished tasks again, in place or as new tasks.

#include <asio/awaitable.hpp>

#include "client/cli/sub_command.hpp"
#include "client/commands/command_result.hpp"
#include "network/client.hpp"
#include "settings/settings.hpp"

namespace kelvo {

asio::awaitable<CommandResult> restart_tasks(kelvo_lib::Client& client,
                                             kelvo_lib::Settings settings,
                                             SubCommand::Restart restart);

}  // namespace kelvo

#pragma once

// The `restart` command: runs finished tasks again, in place or as new tasks.

#include <asio/awaitable.hpp>

#include "kelvo/src/client/cli/subcommand.hpp"
#include "kelvo/src/client/commands/command_result.hpp"
#include "kelvo_lib/src/network/client.hpp"
#include "kelvo_lib/src/settings/settings.hpp"

namespace kelvo {

asio::awaitable<CommandResult> restart_tasks(kelvo_lib::Client& client,
                                             kelvo_lib::Settings settings,
                                             Subcommand::Restart restart);

}  // namespace kelvo

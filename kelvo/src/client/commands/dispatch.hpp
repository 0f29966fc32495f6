#pragma once

// Hands the parsed subcommand to the one handler that serves it.

#include <asio/awaitable.hpp>

#include "client/cli/sub_command.hpp"
#include "client/commands/command_result.hpp"
#include "client/style/output_style.hpp"
#include "network/client.hpp"
#include "settings/settings.hpp"

namespace kelvo {

// Runs the handler of `subcommand` to its end; its result is returned unchanged. `completions`
// needs no daemon and is served before the connection, never here.
asio::awaitable<CommandResult> dispatch_command(kelvo_lib::Client& client,
                                                kelvo_lib::Settings settings,
                                                const OutputStyle& style, SubCommand subcommand);

}  // namespace kelvo

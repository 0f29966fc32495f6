#pragma once

// Hands the parsed subcommand to the one handler that serves it.

#include <asio/awaitable.hpp>

#include "kelvo/src/client/cli/subcommand.hpp"
#include "kelvo/src/client/commands/command_result.hpp"
#include "kelvo/src/client/style/output_style.hpp"
#include "kelvo_lib/src/network/client.hpp"
#include "kelvo_lib/src/settings/settings.hpp"

namespace kelvo {

// Runs the handler of `subcommand` to its end; its result is returned unchanged. `completions`
// needs no daemon and is served before the connection, never here.
asio::awaitable<CommandResult> dispatch_command(kelvo_lib::Client& client,
                                                kelvo_lib::Settings settings,
                                                const OutputStyle& style, Subcommand subcommand);

}  // namespace kelvo

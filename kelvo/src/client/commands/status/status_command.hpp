#pragma once

// The `status` command (also what the program does without a subcommand).

#include <asio/awaitable.hpp>

#include "kelvo/src/client/commands/command_result.hpp"
#include "kelvo/src/client/commands/status/status_output.hpp"
#include "kelvo/src/client/style/output_style.hpp"
#include "kelvo_lib/src/network/client.hpp"
#include "kelvo_lib/src/settings/settings.hpp"

namespace kelvo {

// Fetches the state and prints what the query makes of it, with one line end.
asio::awaitable<CommandResult> show_status(kelvo_lib::Client& client,
                                           const kelvo_lib::Settings& settings,
                                           const OutputStyle& style, StatusQuery query);

}  // namespace kelvo

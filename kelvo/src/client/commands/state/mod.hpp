#pragma once

// The `status` command (also what the program does without a subcommand).

#include <asio/awaitable.hpp>

#include "client/commands/command_result.hpp"
#include "client/commands/state/status_output.hpp"
#include "client/style/output_style.hpp"
#include "network/client.hpp"
#include "settings/settings.hpp"

namespace kelvo {

// Fetches the state and prints what the query makes of it, with one line end.
asio::awaitable<CommandResult> show_status(kelvo_lib::Client& client,
                                           const kelvo_lib::Settings& settings,
                                           const OutputStyle& style, StatusQuery query);

}  // namespace kelvo

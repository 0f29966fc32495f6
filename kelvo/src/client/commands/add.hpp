#pragma once

// The `add` command: queues one new task.

#include <asio/awaitable.hpp>
#include <string>

#include "kelvo/src/client/cli/subcommand.hpp"
#include "kelvo/src/client/commands/command_result.hpp"
#include "kelvo/src/client/style/output_style.hpp"
#include "kelvo_lib/src/network/client.hpp"
#include "kelvo_lib/src/settings/settings.hpp"

namespace kelvo {

asio::awaitable<CommandResult> add_task(kelvo_lib::Client& client, kelvo_lib::Settings settings,
                                        const OutputStyle& style, Subcommand::Add add);

// Appends the line that tells that the task's group is paused.
void add_paused_note(std::string& message);

}  // namespace kelvo

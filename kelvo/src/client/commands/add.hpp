#pragma once

// The `add` command: queues one new task.

#include <asio/awaitable.hpp>
#include <string>

#include "client/cli/sub_command.hpp"
#include "client/commands/command_result.hpp"
#include "client/style/output_style.hpp"
#include "network/client.hpp"
#include "settings/settings.hpp"

namespace kelvo {

asio::awaitable<CommandResult> add_task(kelvo_lib::Client& client, kelvo_lib::Settings settings,
                                        const OutputStyle& style, SubCommand::Add add);

// Appends the line that tells that the task's group is paused.
void add_paused_note(std::string& message);

}  // namespace kelvo

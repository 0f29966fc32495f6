#pragma once

// The `edit` command: the daemon hands out tasks, the user edits them, and the edited tasks go
// back; after a failed edit the daemon is asked to restore the tasks instead.

#include <asio/awaitable.hpp>
#include <cstdint>
#include <vector>

#include "kelvo/src/client/commands/command_result.hpp"
#include "kelvo/src/client/style/output_style.hpp"
#include "kelvo_lib/src/network/client.hpp"
#include "kelvo_lib/src/settings/settings.hpp"

namespace kelvo {

asio::awaitable<CommandResult> edit_task_properties(kelvo_lib::Client& client,
                                                    const kelvo_lib::Settings& settings,
                                                    const OutputStyle& style,
                                                    std::vector<std::uint64_t> task_ids);

}  // namespace kelvo

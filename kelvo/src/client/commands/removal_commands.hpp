#pragma once

// The commands that destroy work and may ask before they act: remove, kill and reset.

#include <asio/awaitable.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kelvo/src/client/commands/command_result.hpp"
#include "kelvo/src/client/style/output_style.hpp"
#include "kelvo_lib/src/message/request_actions.hpp"
#include "kelvo_lib/src/network/client.hpp"
#include "kelvo_lib/src/settings/settings.hpp"

namespace kelvo {

asio::awaitable<CommandResult> remove_tasks(kelvo_lib::Client& client,
                                            const kelvo_lib::Settings& settings,
                                            const OutputStyle& style,
                                            std::vector<std::uint64_t> task_ids);

asio::awaitable<CommandResult> kill_tasks(kelvo_lib::Client& client,
                                          const kelvo_lib::Settings& settings,
                                          const OutputStyle& style,
                                          std::vector<std::uint64_t> task_ids,
                                          std::optional<std::string> group, bool all,
                                          std::optional<kelvo_lib::Signal> signal);

// Asks first when the chosen groups hold running or paused tasks, unless forced.
asio::awaitable<CommandResult> reset_daemon(kelvo_lib::Client& client, const OutputStyle& style,
                                            std::vector<std::string> groups, bool force);

}  // namespace kelvo

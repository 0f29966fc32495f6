#pragma once

// The commands that need one exchange with the daemon and print only its answer.

#include <asio/awaitable.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kelvo/src/client/commands/command_result.hpp"
#include "kelvo/src/client/style/output_style.hpp"
#include "kelvo_lib/src/message/request_actions.hpp"
#include "kelvo_lib/src/network/client.hpp"
#include "platform/time/date_time.hpp"

namespace kelvo {

using TaskIdList = std::vector<std::uint64_t>;
using OptionalGroup = std::optional<std::string>;
using OptionalDateTime = std::optional<platform::time::DateTime>;

asio::awaitable<CommandResult> switch_tasks(kelvo_lib::Client& client, const OutputStyle& style,
                                            std::uint64_t task_id_1, std::uint64_t task_id_2);
asio::awaitable<CommandResult> stash_tasks(kelvo_lib::Client& client, const OutputStyle& style,
                                           TaskIdList task_ids, OptionalGroup group, bool all,
                                           OptionalDateTime delay_until);
asio::awaitable<CommandResult> enqueue_tasks(kelvo_lib::Client& client, const OutputStyle& style,
                                             TaskIdList task_ids, OptionalGroup group, bool all,
                                             OptionalDateTime delay_until);
asio::awaitable<CommandResult> start_tasks(kelvo_lib::Client& client, const OutputStyle& style,
                                           TaskIdList task_ids, OptionalGroup group, bool all);
asio::awaitable<CommandResult> pause_tasks(kelvo_lib::Client& client, const OutputStyle& style,
                                           TaskIdList task_ids, OptionalGroup group, bool all,
                                           bool wait);
asio::awaitable<CommandResult> send_input(kelvo_lib::Client& client, const OutputStyle& style,
                                          std::uint64_t task_id, std::string input);
asio::awaitable<CommandResult> change_env(kelvo_lib::Client& client, const OutputStyle& style,
                                          kelvo_lib::EnvChange change);
asio::awaitable<CommandResult> clean_tasks(kelvo_lib::Client& client, const OutputStyle& style,
                                           bool successful_only, OptionalGroup group);
asio::awaitable<CommandResult> shutdown_daemon(kelvo_lib::Client& client, const OutputStyle& style);
// Without a count the groups are listed, as `group` lists them.
asio::awaitable<CommandResult> set_parallel(kelvo_lib::Client& client, const OutputStyle& style,
                                            std::optional<std::uint64_t> parallel_tasks,
                                            OptionalGroup group);

}  // namespace kelvo

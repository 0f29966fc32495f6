#pragma once

// The daemon's state, asked for afresh at every call.

#include <asio/awaitable.hpp>
#include <cstdint>
#include <optional>

#include "kelvo/src/client/commands/command_result.hpp"
#include "kelvo_lib/src/network/client.hpp"
#include "kelvo_lib/src/task/state.hpp"
#include "kelvo_lib/src/task/task.hpp"

namespace kelvo {

// Sends a Status request; any answer but the state is an error report.
asio::awaitable<Reported<kelvo_lib::State>> fetch_state(kelvo_lib::Client& client);

// A copy of one task of a fresh state, or none when the daemon does not know the id.
asio::awaitable<Reported<std::optional<kelvo_lib::Task>>> fetch_task(kelvo_lib::Client& client,
                                                                     std::uint64_t task_id);

}  // namespace kelvo

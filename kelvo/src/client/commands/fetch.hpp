#pragma once

// The daemon's state, asked for afresh at every call.

#include <asio/awaitable.hpp>
#include <cstdint>
#include <optional>

#include "kelvo/src/client/commands/command_result.hpp"
#include "kelvo_lib/src/network/client.hpp"
#include "kelvo_lib/src/network/protocol/task_replies.hpp"
#include "kelvo_lib/src/task/state.hpp"
#include "kelvo_lib/src/task/task.hpp"

namespace kelvo {

// Sends a Status request; any answer but the state is an error report.
asio::awaitable<Reported<kelvo_lib::State>> fetch_state(kelvo_lib::Client& client);

// The task of `replies` in a fresh state, or none when the daemon does not know its id. The
// state's other tasks are checked but not built.
asio::awaitable<Reported<std::optional<kelvo_lib::Task>>> fetch_task(
    kelvo_lib::Client& client, kelvo_lib::TaskReplies& replies);

}  // namespace kelvo

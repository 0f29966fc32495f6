#pragma once

// One request and its one answer on the daemon connection.

#include <asio/awaitable.hpp>
#include <source_location>

#include "kelvo/src/client/commands/command_result.hpp"
#include "kelvo_lib/src/message/request.hpp"
#include "kelvo_lib/src/message/response.hpp"
#include "kelvo_lib/src/network/client.hpp"
#include "kelvo_lib/src/network/protocol/task_replies.hpp"

namespace kelvo {

// Sends the request and reads the answer. A library error of either step becomes a report
// without context, raised where the caller stands.
asio::awaitable<Reported<kelvo_lib::Response>> exchange(
    kelvo_lib::Client& client, kelvo_lib::Request request,
    std::source_location location = std::source_location::current());

// The same, the answer read by `replies`.
asio::awaitable<Reported<kelvo_lib::Response>> exchange(
    kelvo_lib::Client& client, kelvo_lib::Request request, kelvo_lib::TaskReplies& replies,
    std::source_location location = std::source_location::current());

}  // namespace kelvo

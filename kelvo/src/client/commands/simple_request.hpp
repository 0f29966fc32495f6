#pragma once

// The one exchange of a command that only reports the daemon's answer.

#include <asio/awaitable.hpp>
#include <source_location>

#include "kelvo/src/client/commands/command_result.hpp"
#include "kelvo/src/client/style/output_style.hpp"
#include "kelvo_lib/src/message/request.hpp"
#include "kelvo_lib/src/network/client.hpp"

namespace kelvo {

// Sends the request, reads the answer and hands it to handle_response.
asio::awaitable<CommandResult> send_and_handle(
    kelvo_lib::Client& client, const OutputStyle& style, kelvo_lib::Request request,
    std::source_location location = std::source_location::current());

}  // namespace kelvo

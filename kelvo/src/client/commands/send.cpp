#include "kelvo/src/client/commands/simple_commands.hpp"
#include "kelvo/src/client/commands/simple_request.hpp"

namespace kelvo {

asio::awaitable<CommandResult> send_input(kelvo_lib::Client& client, const OutputStyle& style,
                                          std::uint64_t task_id, std::string input) {
  kelvo_lib::Request request{kelvo_lib::SendRequest{task_id, std::move(input)}};
  co_return co_await send_and_handle(client, style, std::move(request));
}

}  // namespace kelvo

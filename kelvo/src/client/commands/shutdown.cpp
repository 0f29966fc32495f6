#include "client/commands/simple_commands.hpp"
#include "client/commands/simple_request.hpp"

namespace kelvo {

asio::awaitable<CommandResult> shutdown_daemon(kelvo_lib::Client& client,
                                               const OutputStyle& style) {
  auto operation =
      send_and_handle(client, style, kelvo_lib::Request{kelvo_lib::ShutdownMode::Graceful});
  co_return co_await std::move(operation);
}

}  // namespace kelvo

#include "kelvo/src/client/commands/simple_commands.hpp"
#include "kelvo/src/client/commands/simple_request.hpp"

namespace kelvo {

asio::awaitable<CommandResult> shutdown_daemon(kelvo_lib::Client& client,
                                               const OutputStyle& style) {
  kelvo_lib::Request request{kelvo_lib::ShutdownMode::Graceful};
  co_return co_await send_and_handle(client, style, std::move(request));
}

}  // namespace kelvo

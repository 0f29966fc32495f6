#include "client/commands/simple_commands.hpp"
#include "client/commands/simple_request.hpp"

namespace kelvo {

asio::awaitable<CommandResult> change_env(kelvo_lib::Client& client, const OutputStyle& style,
                                          kelvo_lib::EnvChange change) {
  auto operation = send_and_handle(client, style, kelvo_lib::Request{std::move(change)});
  co_return co_await std::move(operation);
}

}  // namespace kelvo

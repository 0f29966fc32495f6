#include "client/commands/simple_commands.hpp"
#include "client/commands/simple_request.hpp"

namespace kelvo {

asio::awaitable<CommandResult> clean_tasks(kelvo_lib::Client& client, const OutputStyle& style,
                                           bool successful_only, OptionalGroup group) {
  co_return co_await send_and_handle(
      client, style,
      kelvo_lib::Request{kelvo_lib::CleanRequest{successful_only, std::move(group)}});
}

}  // namespace kelvo

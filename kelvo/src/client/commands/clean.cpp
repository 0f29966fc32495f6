#include "kelvo/src/client/commands/simple_commands.hpp"
#include "kelvo/src/client/commands/simple_request.hpp"

namespace kelvo {

asio::awaitable<CommandResult> clean_tasks(kelvo_lib::Client& client, const OutputStyle& style,
                                           bool successful_only, OptionalGroup group) {
  kelvo_lib::Request request{kelvo_lib::CleanRequest{successful_only, std::move(group)}};
  co_return co_await send_and_handle(client, style, std::move(request));
}

}  // namespace kelvo

#include "client/commands/simple_commands.hpp"
#include "client/commands/simple_request.hpp"

namespace kelvo {

asio::awaitable<CommandResult> clean_tasks(kelvo_lib::Client& client, const OutputStyle& style,
                                           bool successful_only, OptionalGroup group) {
  auto operation = send_and_handle(
      client, style,
      kelvo_lib::Request{kelvo_lib::CleanRequest{successful_only, std::move(group)}});
  co_return co_await std::move(operation);
}

}  // namespace kelvo

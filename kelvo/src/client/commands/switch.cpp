#include "kelvo/src/client/commands/simple_commands.hpp"
#include "kelvo/src/client/commands/simple_request.hpp"

namespace kelvo {

asio::awaitable<CommandResult> switch_tasks(kelvo_lib::Client& client, const OutputStyle& style,
                                            std::uint64_t task_id_1, std::uint64_t task_id_2) {
  kelvo_lib::Request request{kelvo_lib::SwitchRequest{task_id_1, task_id_2}};
  co_return co_await send_and_handle(client, style, std::move(request));
}

}  // namespace kelvo

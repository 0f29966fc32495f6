#include "kelvo/src/client/commands/group.hpp"
#include "kelvo/src/client/commands/selection.hpp"
#include "kelvo/src/client/commands/simple_commands.hpp"
#include "kelvo/src/client/commands/simple_request.hpp"

namespace kelvo {

asio::awaitable<CommandResult> set_parallel(kelvo_lib::Client& client, const OutputStyle& style,
                                            std::optional<std::uint64_t> parallel_tasks,
                                            OptionalGroup group) {
  if (!parallel_tasks) {
    co_return co_await manage_groups(client, style, std::nullopt, false);
  }
  kelvo_lib::Request request{kelvo_lib::ParallelRequest{*parallel_tasks, group_or_default(group)}};
  co_return co_await send_and_handle(client, style, std::move(request));
}

}  // namespace kelvo

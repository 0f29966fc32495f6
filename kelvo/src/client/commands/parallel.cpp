#include "client/commands/group.hpp"
#include "client/commands/selection.hpp"
#include "client/commands/simple_commands.hpp"
#include "client/commands/simple_request.hpp"

namespace kelvo {

asio::awaitable<CommandResult> set_parallel(kelvo_lib::Client& client, const OutputStyle& style,
                                            std::optional<std::uint64_t> parallel_tasks,
                                            OptionalGroup group) {
  if (!parallel_tasks) {
    auto listing = manage_groups(client, style, std::nullopt, false);
    co_return co_await std::move(listing);
  }
  kelvo_lib::ParallelRequest request{*parallel_tasks, group_or_default(group)};
  auto operation = send_and_handle(client, style, kelvo_lib::Request{std::move(request)});
  co_return co_await std::move(operation);
}

}  // namespace kelvo

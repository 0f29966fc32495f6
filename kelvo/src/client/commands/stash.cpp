#include "kelvo/src/client/commands/selection.hpp"
#include "kelvo/src/client/commands/simple_commands.hpp"
#include "kelvo/src/client/commands/simple_request.hpp"

namespace kelvo {

asio::awaitable<CommandResult> stash_tasks(kelvo_lib::Client& client, const OutputStyle& style,
                                           TaskIdList task_ids, OptionalGroup group, bool all,
                                           OptionalDateTime delay_until) {
  kelvo_lib::Request request{kelvo_lib::StashRequest{
      selection_from_flags(all, std::move(group), std::move(task_ids)), delay_until}};
  co_return co_await send_and_handle(client, style, std::move(request));
}

}  // namespace kelvo

#include "kelvo/src/client/commands/confirm.hpp"
#include "kelvo/src/client/commands/removal_commands.hpp"
#include "kelvo/src/client/commands/simple_request.hpp"

namespace kelvo {

asio::awaitable<CommandResult> remove_tasks(kelvo_lib::Client& client,
                                            const kelvo_lib::Settings& settings,
                                            const OutputStyle& style,
                                            std::vector<std::uint64_t> task_ids) {
  if (settings.client.show_confirmation_questions) {
    if (auto confirmed = confirm("remove", task_ids); !goes_on(confirmed))
      co_return std::move(confirmed);
  }
  kelvo_lib::Request request{kelvo_lib::Request::Remove{std::move(task_ids)}};
  co_return co_await send_and_handle(client, style, std::move(request));
}

}  // namespace kelvo

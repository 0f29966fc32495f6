#include "kelvo/src/client/commands/confirm.hpp"
#include "kelvo/src/client/commands/removal_commands.hpp"
#include "kelvo/src/client/commands/selection.hpp"
#include "kelvo/src/client/commands/simple_request.hpp"

namespace kelvo {

asio::awaitable<CommandResult> kill_tasks(kelvo_lib::Client& client,
                                          const kelvo_lib::Settings& settings,
                                          const OutputStyle& style,
                                          std::vector<std::uint64_t> task_ids,
                                          std::optional<std::string> group, bool all,
                                          std::optional<kelvo_lib::Signal> signal) {
  // The question lists the ids as written, even those that --all or --group leave unsent.
  if (settings.client.show_confirmation_questions) {
    if (auto confirmed = confirm("kill", task_ids); !goes_on(confirmed))
      co_return std::move(confirmed);
  }
  kelvo_lib::Request request{kelvo_lib::KillRequest{
      selection_from_flags(all, std::move(group), std::move(task_ids)), signal}};
  co_return co_await send_and_handle(client, style, std::move(request));
}

}  // namespace kelvo

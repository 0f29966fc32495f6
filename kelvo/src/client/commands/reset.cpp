#include <algorithm>

#include "kelvo/src/client/commands/confirm.hpp"
#include "kelvo/src/client/commands/fetch.hpp"
#include "kelvo/src/client/commands/removal_commands.hpp"
#include "kelvo/src/client/commands/simple_request.hpp"

namespace kelvo {
namespace {

using kelvo_lib::ResetScope;

bool is_active(const kelvo_lib::TaskStatus& status) {
  return std::holds_alternative<kelvo_lib::TaskStatus::Running>(status.kind) ||
         std::holds_alternative<kelvo_lib::TaskStatus::Paused>(status.kind);
}

// The running and paused tasks of the chosen groups, in ascending id order.
std::vector<std::uint64_t> active_tasks(const kelvo_lib::State& state,
                                        const std::vector<std::string>& groups) {
  std::vector<std::uint64_t> ids;
  for (const auto& [id, task] : state.tasks) {
    const bool chosen = std::find(groups.begin(), groups.end(), task.group) != groups.end();
    if (chosen && is_active(task.status))
      ids.push_back(id);
  }
  return ids;
}

}  // namespace

asio::awaitable<CommandResult> reset_daemon(kelvo_lib::Client& client, const OutputStyle& style,
                                            std::vector<std::string> groups, bool force) {
  auto state = co_await fetch_state(client);
  if (!state)
    co_return platform::Unexpected{std::move(state).error()};
  if (groups.empty()) {
    for (const auto& [name, group] : state->groups)
      groups.push_back(name);
  }

  const std::vector<std::uint64_t> active = active_tasks(*state, groups);
  if (!active.empty() && !force) {
    if (auto confirmed = confirm("remove running tasks", active); !goes_on(confirmed))
      co_return std::move(confirmed);
  }
  ResetScope target = groups.empty() ? ResetScope{ResetScope::All{}}
                                     : ResetScope{ResetScope::Groups{std::move(groups)}};
  kelvo_lib::Request request{kelvo_lib::ResetRequest{std::move(target)}};
  co_return co_await send_and_handle(client, style, std::move(request));
}

}  // namespace kelvo

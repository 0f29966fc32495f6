#include "kelvo/src/client/commands/restart.hpp"

#include <fmt/format.h>

#include "kelvo/src/client/commands/edit/session.hpp"
#include "kelvo/src/client/commands/exchange.hpp"
#include "kelvo/src/client/commands/fetch.hpp"
#include "kelvo/src/client/commands/restart_selection.hpp"
#include "platform/debug/formatter.hpp"
#include "platform/os/standard_error.hpp"
#include "platform/os/standard_output.hpp"

namespace kelvo {
namespace {

using kelvo_lib::Request;
using kelvo_lib::Response;
using kelvo_lib::Task;

// --not-in-place always wins; --in-place can only switch the setting on.
bool restarts_in_place(const kelvo_lib::Settings& settings, const Subcommand::Restart& restart) {
  return (settings.client.restart_in_place || restart.in_place) && !restart.not_in_place;
}

// A Failure answer fails the command with its text; any other answer is not shown.
Reported<void> judge_reply(const Response& reply) {
  if (const auto* failure = std::get_if<Response::Failure>(&reply.kind)) {
    return platform::Unexpected{Report(failure->text)};
  }
  return {};
}

// A new task with the old one's (possibly edited) fields; dependencies are not carried over.
kelvo_lib::AddRequest copy_of(const Task& task, const Subcommand::Restart& restart) {
  return kelvo_lib::AddRequest{
      .command = task.original_command,
      .path = task.path,
      .envs = {task.envs.begin(), task.envs.end()},
      .start_immediately = restart.start_immediately,
      .stashed = restart.stashed,
      .group = task.group,
      .enqueue_at = std::nullopt,
      .dependencies = {},
      .priority = task.priority,
      .label = task.label,
  };
}

asio::awaitable<Reported<void>> add_copies(kelvo_lib::Client& client, const RestartSet& tasks,
                                           const Subcommand::Restart& restart) {
  for (const auto& [id, task] : tasks) {
    Request request{copy_of(task, restart)};
    auto reply = co_await exchange(client, std::move(request));
    if (!reply)
      co_return platform::Unexpected{std::move(reply).error()};
    if (auto judged = judge_reply(*reply); !judged)
      co_return judged;
  }
  co_return Reported<void>{};
}

// Sent even when no task is to be restarted.
asio::awaitable<Reported<void>> restart_where_they_are(kelvo_lib::Client& client,
                                                       const RestartSet& tasks,
                                                       const Subcommand::Restart& restart) {
  kelvo_lib::RestartRequest restarts{
      .tasks = {}, .start_immediately = restart.start_immediately, .stashed = restart.stashed};
  for (const auto& [id, task] : tasks) {
    restarts.tasks.push_back(kelvo_lib::TaskToRestart{.task_id = id,
                                                      .original_command = task.original_command,
                                                      .path = task.path,
                                                      .label = task.label,
                                                      .priority = task.priority});
  }
  Request request{std::move(restarts)};
  auto reply = co_await exchange(client, std::move(request));
  if (!reply)
    co_return platform::Unexpected{std::move(reply).error()};
  co_return judge_reply(*reply);
}

void print_summary(const RestartSelection& selection) {
  if (!selection.restart_ids.empty()) {
    platform::os::print_standard_output(
        fmt::format("Restarted tasks: {}\n", platform::debug::to_debug(selection.restart_ids)));
  }
  if (!selection.refused_ids.empty()) {
    platform::os::print_standard_error(fmt::format(
        "Couldn't restart tasks: {}\n", platform::debug::to_debug(selection.refused_ids)));
  }
}

}  // namespace

asio::awaitable<CommandResult> restart_tasks(kelvo_lib::Client& client,
                                             kelvo_lib::Settings settings,
                                             Subcommand::Restart restart) {
  const bool in_place = restarts_in_place(settings, restart);
  auto state = co_await fetch_state(client);
  if (!state)
    co_return platform::Unexpected{std::move(state).error()};

  auto selection =
      select_restart(*state, restart.task_ids, restart.all_failed, restart.failed_in_group);
  if (!selection)
    co_return platform::Unexpected{std::move(selection).error()};
  RestartSet tasks = restart_set(*state, selection->restart_ids);

  if (restart.edit) {
    auto edited = edit_tasks(settings, editable_tasks(tasks));
    if (!edited)
      co_return platform::Unexpected{std::move(edited).error()};
    if (auto applied = apply_edits(tasks, std::move(*edited)); !applied)
      co_return platform::Unexpected{std::move(applied).error()};
  }

  auto sending = in_place ? restart_where_they_are(client, tasks, restart)
                          : add_copies(client, tasks, restart);
  if (auto sent = co_await std::move(sending); !sent)
    co_return platform::Unexpected{std::move(sent).error()};
  print_summary(*selection);
  co_return CommandResult{};
}

}  // namespace kelvo

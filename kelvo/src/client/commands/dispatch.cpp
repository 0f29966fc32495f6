#include "kelvo/src/client/commands/dispatch.hpp"

#include "kelvo/src/client/commands/add.hpp"
#include "kelvo/src/client/commands/edit/edit_command.hpp"
#include "kelvo/src/client/commands/follow.hpp"
#include "kelvo/src/client/commands/group.hpp"
#include "kelvo/src/client/commands/log/log_command.hpp"
#include "kelvo/src/client/commands/removal_commands.hpp"
#include "kelvo/src/client/commands/response_handling.hpp"
#include "kelvo/src/client/commands/restart.hpp"
#include "kelvo/src/client/commands/simple_commands.hpp"
#include "kelvo/src/client/commands/status/status_command.hpp"
#include "kelvo/src/client/commands/wait.hpp"
#include "platform/base/overloaded.hpp"
#include "platform/log/event.hpp"
#include "platform/log/report_hooks.hpp"

namespace kelvo {
namespace {

using platform::log::Level;

using platform::Overloaded;

void log_handling(const Subcommand& subcommand) {
  if (!platform::log::enabled(Level::Trace, COMMANDS_TARGET))
    return;
  platform::log::emit({Level::Trace,
                       COMMANDS_TARGET,
                       "Handling command",
                       {{"subcommand", platform::debug::to_debug(subcommand)}},
                       std::source_location::current()});
}

}  // namespace

asio::awaitable<CommandResult> dispatch_command(kelvo_lib::Client& client,
                                                kelvo_lib::Settings settings,
                                                const OutputStyle& style, Subcommand subcommand) {
  log_handling(subcommand);
  using S = Subcommand;
  auto handler = std::visit(
      Overloaded{
          [&](S::Switch& c) { return switch_tasks(client, style, c.task_id_1, c.task_id_2); },
          [&](S::Stash& c) {
            return stash_tasks(client, style, std::move(c.task_ids), std::move(c.group), c.all,
                               c.delay_until);
          },
          [&](S::Enqueue& c) {
            return enqueue_tasks(client, style, std::move(c.task_ids), std::move(c.group), c.all,
                                 c.delay_until);
          },
          [&](S::Start& c) {
            return start_tasks(client, style, std::move(c.task_ids), std::move(c.group), c.all);
          },
          [&](S::Pause& c) {
            return pause_tasks(client, style, std::move(c.task_ids), std::move(c.group), c.all,
                               c.wait);
          },
          [&](S::Send& c) { return send_input(client, style, c.task_id, std::move(c.input)); },
          [&](S::Env& c) { return change_env(client, style, std::move(c.cmd)); },
          [&](S::Group& c) { return manage_groups(client, style, std::move(c.cmd), c.json); },
          [&](S::Clean& c) {
            return clean_tasks(client, style, c.successful_only, std::move(c.group));
          },
          [&](S::Shutdown&) { return shutdown_daemon(client, style); },
          [&](S::Parallel& c) {
            return set_parallel(client, style, c.parallel_tasks, std::move(c.group));
          },
          [&](S::Add& c) { return add_task(client, std::move(settings), style, std::move(c)); },
          [&](S::Remove& c) {
            return remove_tasks(client, settings, style, std::move(c.task_ids));
          },
          [&](S::Kill& c) {
            return kill_tasks(client, settings, style, std::move(c.task_ids), std::move(c.group),
                              c.all, c.signal);
          },
          [&](S::Reset& c) { return reset_daemon(client, style, std::move(c.groups), c.force); },
          [&](S::Restart& c) { return restart_tasks(client, std::move(settings), std::move(c)); },
          [&](S::Edit& c) {
            return edit_task_properties(client, settings, style, std::move(c.task_ids));
          },
          [&](S::Status& c) {
            return show_status(client, settings, style,
                               StatusQuery{std::move(c.query), c.json, std::move(c.group)});
          },
          [&](S::Log& c) { return show_task_logs(client, settings, style, std::move(c)); },
          [&](S::Follow& c) {
            return follow_task_output(client, std::move(settings), c.task_id, c.lines, style);
          },
          [&](S::Wait& c) {
            return wait_for_tasks(client, style, std::move(c.task_ids), std::move(c.group), c.all,
                                  c.quiet, c.status);
          },
          [&](S::Completions&) -> asio::awaitable<CommandResult> {
            platform::log::panic(
                "The completions command reached the dispatch; the main body writes the "
                "completion script before it connects to the daemon");
          },
      },
      subcommand.value);
  co_return co_await std::move(handler);
}

}  // namespace kelvo

#include "kelvo/src/client/commands/log/log_command.hpp"

#include <fmt/format.h>

#include "kelvo/src/client/commands/exchange.hpp"
#include "kelvo/src/client/commands/log/json.hpp"
#include "kelvo/src/client/commands/log/print.hpp"
#include "kelvo/src/client/commands/log/summary.hpp"
#include "kelvo/src/client/commands/response_handling.hpp"
#include "kelvo/src/client/commands/selection.hpp"
#include "platform/os/standard_error.hpp"
#include "platform/os/standard_output.hpp"

namespace kelvo {
namespace {

// The daemon and the local files are cut to this many last lines unless told otherwise.
constexpr std::uint64_t kDefaultLines = 15;

std::string no_tasks_message(const kelvo_lib::TaskSelection& selection) {
  using Selection = kelvo_lib::TaskSelection;
  if (std::holds_alternative<Selection::TaskIds>(selection.kind)) {
    return "There are no finished tasks for your specified ids\n";
  }
  if (const auto* group = std::get_if<Selection::Group>(&selection.kind)) {
    return fmt::format("There are no finished tasks for group '{}'\n", group->name);
  }
  return "There are no finished tasks\n";
}

void print_task_logs(const kelvo_lib::Response::Log& logs, const OutputStyle& style,
                     const kelvo_lib::Settings& settings, std::optional<std::uint64_t> lines) {
  bool printed_one = false;
  for (const auto& [id, entry] : logs.tasks) {
    // Tasks that have not started print nothing, not even a separator.
    if (!result_text(entry.task.status))
      continue;
    if (printed_one)
      platform::os::print_standard_output("\n");
    print_task_log(entry, style, settings, lines);
    printed_one = true;
  }
}

}  // namespace

asio::awaitable<CommandResult> show_task_logs(kelvo_lib::Client& client,
                                              const kelvo_lib::Settings& settings,
                                              const OutputStyle& style, Subcommand::Log log) {
  const std::optional<std::uint64_t> lines =
      log.full ? std::nullopt : std::optional{log.lines.value_or(kDefaultLines)};
  const kelvo_lib::TaskSelection selection =
      selection_from_flags(log.all, std::move(log.group), std::move(log.task_ids));
  kelvo_lib::Request request{kelvo_lib::LogRequest{
      .tasks = selection,
      .send_logs = !settings.client.read_local_logs,
      .lines = lines,
  }};
  auto response = co_await exchange(client, std::move(request));
  if (!response)
    co_return platform::Unexpected{std::move(response).error()};

  auto* logs = std::get_if<kelvo_lib::Response::Log>(&response->kind);
  if (logs == nullptr) {
    co_return handle_response(style, std::move(*response));
  }
  if (log.json)
    co_return as_command_result(write_logs_as_json(std::move(logs->tasks), settings, lines));
  if (logs->tasks.empty()) {
    platform::os::print_standard_error(no_tasks_message(selection));
  } else {
    print_task_logs(*logs, style, settings, lines);
  }
  co_return CommandResult{};
}

}  // namespace kelvo

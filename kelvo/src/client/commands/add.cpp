#include "kelvo/src/client/commands/add.hpp"

#include <filesystem>
#include <fmt/format.h>

#include "kelvo/src/client/commands/exchange.hpp"
#include "kelvo/src/client/commands/follow.hpp"
#include "kelvo/src/client/commands/format_datetime.hpp"
#include "kelvo/src/client/commands/response_handling.hpp"
#include "kelvo/src/client/commands/selection.hpp"
#include "platform/os/directory.hpp"
#include "platform/os/environment.hpp"
#include "platform/os/io_error.hpp"
#include "platform/os/shell_quote.hpp"
#include "platform/os/standard_error.hpp"
#include "platform/os/standard_output.hpp"
#include "platform/text/utf8.hpp"

namespace kelvo {
namespace {

namespace fs = std::filesystem;

Reported<fs::path> working_directory(const std::optional<fs::path>& given) {
  if (given) {
    auto canonical = platform::os::canonical_path(*given);
    if (!canonical) {
      return platform::Unexpected{Report(canonical.error().message())
                                      .wrap("Failed to canonicalize given working directory path")};
    }
    return std::move(*canonical);
  }
  auto current = platform::os::current_directory();
  if (!current)
    return platform::Unexpected{Report(current.error().message())};
  return std::move(*current);
}

std::string command_text(const std::vector<std::string>& words, bool escape) {
  std::string text;
  for (const std::string& word : words) {
    if (!text.empty())
      text += ' ';
    text += escape ? platform::os::quote_shell_word(word) : word;
  }
  return text;
}

// Names and values that are not valid UTF-8 travel with replacement characters.
std::unordered_map<std::string, std::string> environment_snapshot() {
  std::unordered_map<std::string, std::string> envs;
  for (auto& [name, value] : platform::os::environment_variables()) {
    envs.insert_or_assign(platform::utf8::to_lossy(name), platform::utf8::to_lossy(value));
  }
  return envs;
}

std::string added_message(const kelvo_lib::ClientSettings& settings,
                          const kelvo_lib::AddedTaskResponse& added, const Subcommand::Add& add) {
  if (add.print_task_id)
    return fmt::format("{}", added.task_id);
  std::string message =
      added.enqueue_at ? fmt::format("New task added (id {}). It will be enqueued at {}",
                                     added.task_id, format_datetime(settings, *added.enqueue_at))
                       : fmt::format("New task added (id {}).", added.task_id);
  if (added.group_is_paused && !add.follow)
    add_paused_note(message);
  return message;
}

}  // namespace

void add_paused_note(std::string& message) {
  message += "\nThe group of this task is currently paused!";
}

asio::awaitable<CommandResult> add_task(kelvo_lib::Client& client, kelvo_lib::Settings settings,
                                        const OutputStyle& style, Subcommand::Add add) {
  auto path = working_directory(add.working_directory);
  if (!path)
    co_return platform::Unexpected{std::move(path).error()};

  kelvo_lib::Request request{kelvo_lib::AddRequest{
      .command = command_text(add.command, add.escape),
      .path = std::move(*path),
      .envs = environment_snapshot(),
      .start_immediately = add.start_immediately,
      .stashed = add.stashed,
      .group = group_or_default(add.group),
      .enqueue_at = add.delay_until,
      .dependencies = add.dependencies,
      .priority = add.priority,
      .label = add.label,
  }};
  auto response = co_await exchange(client, std::move(request));
  if (!response)
    co_return platform::Unexpected{std::move(response).error()};
  const auto* added = std::get_if<kelvo_lib::AddedTaskResponse>(&response->kind);
  if (added == nullptr) {
    co_return handle_response(style, std::move(*response));
  }

  const std::string message = added_message(settings.client, *added, add);
  if (add.follow) {
    platform::os::print_standard_error(message + "\n");
  } else {
    platform::os::print_standard_output(message + "\n");
  }
  if (!add.follow)
    co_return CommandResult{};
  co_return co_await follow_task_output(client, std::move(settings), added->task_id, std::nullopt,
                                        style);
}

}  // namespace kelvo

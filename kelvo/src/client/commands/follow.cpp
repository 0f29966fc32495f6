#include "kelvo/src/client/commands/follow.hpp"

#include <asio/steady_timer.hpp>
#include <asio/this_coro.hpp>
#include <asio/use_awaitable.hpp>
#include <chrono>
#include <filesystem>
#include <fmt/format.h>
#include <string>
#include <system_error>
#include <vector>

#include "kelvo/src/client/commands/fetch.hpp"
#include "kelvo/src/client/commands/log/file_to_standard_output.hpp"
#include "kelvo/src/client/commands/response_handling.hpp"
#include "kelvo_lib/src/log/last_lines.hpp"
#include "kelvo_lib/src/log/task_log.hpp"
#include "kelvo_lib/src/network/protocol/request.hpp"
#include "kelvo_lib/src/network/protocol/response.hpp"
#include "kelvo_lib/src/settings/paths.hpp"
#include "platform/debug/formatter.hpp"
#include "platform/log/event.hpp"
#include "platform/os/standard_error.hpp"
#include "platform/os/standard_output.hpp"

namespace kelvo {
namespace {

using namespace std::chrono_literals;
using kelvo_lib::TaskStatus;
using platform::os::print_standard_error;

constexpr const char* FOLLOW_TARGET = "kelvo::client::commands::follow";
constexpr std::chrono::milliseconds kSleepStep = 250ms;
constexpr std::chrono::milliseconds kCheckInterval = 500ms;
constexpr std::chrono::seconds kStartPollInterval = 1s;

asio::awaitable<void> sleep_for(std::chrono::milliseconds duration) {
  const auto executor = co_await asio::this_coro::executor;
  asio::steady_timer timer(executor, duration);
  co_await timer.async_wait(asio::use_awaitable);
}

bool is_active(const kelvo_lib::Task& task) {
  return std::holds_alternative<TaskStatus::Running>(task.status.kind) ||
         std::holds_alternative<TaskStatus::Paused>(task.status.kind);
}

bool has_started(const kelvo_lib::Task& task) {
  return is_active(task) || std::holds_alternative<TaskStatus::Done>(task.status.kind);
}

// Following ends with exit code 1 once the task is gone.
CommandResult end_as_gone(const char* message) {
  print_standard_error(message);
  return ExitCode{1};
}

bool log_is_present(const std::filesystem::path& path) {
  std::error_code unknown;
  return std::filesystem::exists(path, unknown);
}

// Copies what the log holds beyond the last pass and flushes; false once following must end.
bool copy_pass(platform::os::File& file) {
  if (auto copied = copy_file_to_standard_output(file); !copied) {
    print_standard_error(
        fmt::format("Kelvo: Error while reading file: {}\n", copied.error().message()));
    return false;
  }
  if (auto flushed = platform::os::flush_standard_output(); !flushed) {
    print_standard_error(
        fmt::format("Kelvo: Error while flushing stdout: {}\n", flushed.error().message()));
    return false;
  }
  return true;
}

asio::awaitable<CommandResult> tail_task_log(kelvo_lib::Client& client,
                                             const kelvo_lib::Settings& settings,
                                             std::uint64_t task_id,
                                             std::optional<std::uint64_t> lines) {
  const auto directory = kelvo_lib::kelvo_directory_path(settings.shared);
  kelvo_lib::TaskReplies replies(task_id);
  while (true) {
    auto task = co_await fetch_task(client, replies);
    if (!task)
      co_return platform::Unexpected{std::move(task).error()};
    if (!*task)
      co_return end_as_gone("Kelvo: The task to be followed doesn't exist.\n");
    if (has_started(**task))
      break;
    co_await sleep_for(kStartPollInterval);
  }

  auto file = kelvo_lib::open_task_log(task_id, directory);
  if (!file) {
    print_standard_error(
        fmt::format("Failed to get log file handles: {}\n", file.error().message()));
    co_return CommandResult{};
  }
  const auto path = kelvo_lib::task_log_path(task_id, directory);
  if (lines) {
    if (auto sought = kelvo_lib::seek_to_last_lines(*file, *lines); !sought) {
      print_standard_error(
          fmt::format("Error seeking to last lines from log: {}\n", sought.error().message()));
    }
  }

  std::chrono::milliseconds slept{0};
  while (true) {
    if (!log_is_present(path)) {
      print_standard_error("Kelvo: Log file has gone away. Has the task been removed?\n");
      co_return CommandResult{};
    }
    if (!copy_pass(*file))
      co_return CommandResult{};
    if (slept % kCheckInterval == 0ms) {
      auto task = co_await fetch_task(client, replies);
      if (!task)
        co_return platform::Unexpected{std::move(task).error()};
      if (!*task)
        co_return end_as_gone("Kelvo: The followed task has been removed.\n");
      if (!is_active(**task)) {
        // What the task wrote between the last pass and its end is shown too.
        copy_pass(*file);
        co_return CommandResult{};
      }
    }
    slept += kSleepStep;
    co_await sleep_for(kSleepStep);
  }
}

asio::awaitable<CommandResult> follow_local_log(kelvo_lib::Client& client,
                                                const kelvo_lib::Settings& settings,
                                                std::optional<std::uint64_t> task_id,
                                                std::optional<std::uint64_t> lines) {
  if (!task_id) {
    auto state = co_await fetch_state(client);
    if (!state)
      co_return platform::Unexpected{std::move(state).error()};
    auto running = single_running_task(*state);
    if (!running)
      co_return platform::Unexpected{std::move(running).error()};
    task_id = *running;
  }
  co_return co_await tail_task_log(client, settings, *task_id, lines);
}

// Writes one streamed piece of output as it came.
Reported<void> print_stream(const kelvo_lib::StreamResponse& stream) {
  for (const auto& [id, text] : stream.logs) {
    auto written = platform::os::write_standard_output(text);
    if (written)
      written = platform::os::flush_standard_output();
    if (!written) {
      return platform::Unexpected{
          Report(written.error().message()).wrap("Failed to write the followed output")};
    }
  }
  return {};
}

asio::awaitable<CommandResult> follow_remote_log(kelvo_lib::Client& client,
                                                 std::optional<std::uint64_t> task_id,
                                                 std::optional<std::uint64_t> lines,
                                                 const OutputStyle& style) {
  std::vector<std::uint64_t> ids;
  if (task_id)
    ids.push_back(*task_id);
  kelvo_lib::Request request{kelvo_lib::StreamRequest{
      .tasks = kelvo_lib::TaskSelection{kelvo_lib::TaskSelection::TaskIds{std::move(ids)}},
      .lines = lines,
  }};
  if (auto sent = co_await kelvo_lib::send_request(std::move(request), *client.stream); !sent)
    co_return report_of(sent.error());

  while (true) {
    auto response = co_await kelvo_lib::receive_response(*client.stream);
    if (!response)
      co_return report_of(response.error());
    if (const auto* stream = std::get_if<kelvo_lib::StreamResponse>(&response->kind)) {
      if (auto printed = print_stream(*stream); !printed)
        co_return platform::Unexpected{std::move(printed).error()};
    } else if (std::holds_alternative<kelvo_lib::Response::Close>(response->kind)) {
      co_return CommandResult{};
    } else if (std::holds_alternative<kelvo_lib::Response::Failure>(response->kind)) {
      co_return handle_response(style, std::move(*response));
    } else {
      KELVO_ERROR(FOLLOW_TARGET, "Received unhandled response message: {}",
                  platform::debug::to_debug(*response));
    }
  }
}

}  // namespace

Reported<std::uint64_t> single_running_task(const kelvo_lib::State& state) {
  std::vector<std::uint64_t> running;
  for (const auto& [id, task] : state.tasks) {
    if (is_active(task))
      running.push_back(id);
  }
  if (running.empty())
    return platform::Unexpected{Report("There are no running tasks.")};
  if (running.size() > 1) {
    return platform::Unexpected{
        Report(fmt::format("Multiple tasks are running, please select one of the following: {}",
                           fmt::join(running, ", ")))};
  }
  return running.front();
}

asio::awaitable<CommandResult> follow_task_output(kelvo_lib::Client& client,
                                                  kelvo_lib::Settings settings,
                                                  std::optional<std::uint64_t> task_id,
                                                  std::optional<std::uint64_t> lines,
                                                  const OutputStyle& style) {
  if (settings.client.read_local_logs)
    co_return co_await follow_local_log(client, settings, task_id, lines);
  co_return co_await follow_remote_log(client, task_id, lines, style);
}

}  // namespace kelvo

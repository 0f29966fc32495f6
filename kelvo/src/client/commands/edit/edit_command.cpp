#include "kelvo/src/client/commands/edit/edit_command.hpp"

#include <fmt/format.h>
#include <optional>
#include <string_view>

#include "kelvo/src/client/commands/collect_task_ids.hpp"
#include "kelvo/src/client/commands/edit/editor.hpp"
#include "kelvo/src/client/commands/edit/session.hpp"
#include "kelvo/src/client/commands/exchange.hpp"
#include "kelvo/src/client/commands/response_handling.hpp"
#include "kelvo_lib/src/network/protocol/request.hpp"
#include "kelvo_lib/src/network/protocol/response.hpp"
#include "platform/debug/formatter.hpp"
#include "platform/log/event.hpp"
#include "platform/os/end_requests.hpp"
#include "platform/os/standard_error.hpp"

namespace kelvo {
namespace {

using kelvo_lib::Request;
using kelvo_lib::Response;
// The restore goes ahead even when standard error cannot be written (a terminal that hung up):
// a failed write on it is ignored.
using platform::os::print_standard_error;

constexpr std::string_view kTarget = "kelvo::client::commands::edit";

// Logged when the request arrives, while kelvo may still wait for the daemon: it takes effect
// only later.
void show_held_request(std::string_view request) {
  KELVO_DEBUG(kTarget, "Received {}; ending once no task is locked for the edit", request);
}

// The restore answer is only shown, unstyled; it sets no exit code of its own.
void show_restore_answer(const Response& answer) {
  if (const auto* success = std::get_if<Response::Success>(&answer.kind)) {
    print_standard_error(success->text + "\n");
  } else if (const auto* failure = std::get_if<Response::Failure>(&answer.kind)) {
    print_standard_error(failure->text + "\n");
  } else {
    print_standard_error(
        fmt::format("Received unknown response: {}\n", platform::debug::to_debug(answer)));
  }
}

// Sends the request that frees the tasks, then ends the hold on requests to end kelvo: from now
// on the daemon no longer needs kelvo, and the answer is awaited like any other.
asio::awaitable<Reported<Response>> hand_back(kelvo_lib::Client& client, Request request,
                                              std::optional<platform::os::EndRequests>& held) {
  auto sent = co_await kelvo_lib::send_request(std::move(request), *client.stream);
  held.reset();
  if (!sent)
    co_return report_of(sent.error());
  auto answer = co_await kelvo_lib::receive_response(*client.stream);
  if (!answer)
    co_return report_of(answer.error());
  co_return std::move(*answer);
}

// Asks the daemon to take the tasks back as they were; then fails with the editing error, unless
// the restore exchange fails itself.
asio::awaitable<CommandResult> restore_after(kelvo_lib::Client& client, Report editing_error,
                                             std::vector<std::uint64_t> received_ids,
                                             std::optional<platform::os::EndRequests>& held) {
  print_standard_error(
      "Encountered an error while editing. Trying to restore the task's status.\n");
  Request request{Request::EditRestore{std::move(received_ids)}};
  auto answer = co_await hand_back(client, std::move(request), held);
  if (!answer)
    co_return platform::Unexpected{std::move(answer).error()};
  show_restore_answer(*answer);
  co_return platform::Unexpected{std::move(editing_error)};
}

// A request to end kelvo that came is why the edit fails, whatever became of the editing.
std::optional<Report> interruption(platform::os::EndRequests& held) {
  if (auto signal_name = held.take())
    return interrupted_by_signal(*signal_name);
  return std::nullopt;
}

Reported<std::vector<kelvo_lib::EditableTask>> edit_unless_interrupted(
    platform::os::EndRequests& held, const kelvo_lib::Settings& settings,
    std::vector<kelvo_lib::EditableTask> tasks) {
  if (auto interrupted = interruption(held))
    return platform::Unexpected{std::move(*interrupted)};
  auto edited = edit_tasks(settings, std::move(tasks));
  if (auto interrupted = interruption(held))
    return platform::Unexpected{std::move(*interrupted)};
  return edited;
}

}  // namespace

asio::awaitable<CommandResult> edit_task_properties(kelvo_lib::Client& client,
                                                    const kelvo_lib::Settings& settings,
                                                    const OutputStyle& style,
                                                    std::vector<std::uint64_t> task_ids) {
  // The daemon locks the tasks it hands out until it gets the edited tasks or a restore request:
  // a request to end kelvo in between is held off, so that the tasks are not left locked.
  std::optional<platform::os::EndRequests> held(std::in_place, show_held_request);
  Request request{Request::EditRequest{std::move(task_ids)}};
  auto answer = co_await exchange(client, std::move(request));
  if (!answer)
    co_return platform::Unexpected{std::move(answer).error()};
  auto* handed_out = std::get_if<Response::Edit>(&answer->kind);
  if (handed_out == nullptr) {
    held.reset();
    co_return handle_response(style, std::move(*answer));
  }

  // The restore names the tasks the daemon handed out, whatever the editing made of them.
  std::vector<std::uint64_t> received_ids = collect_task_ids(handed_out->tasks);
  auto edited = edit_unless_interrupted(*held, settings, std::move(handed_out->tasks));
  if (!edited) {
    co_return co_await restore_after(client, std::move(edited).error(), std::move(received_ids),
                                     held);
  }
  Request edited_tasks{Request::EditedTasks{std::move(*edited)}};
  auto edit_answer = co_await hand_back(client, std::move(edited_tasks), held);
  if (!edit_answer)
    co_return platform::Unexpected{std::move(edit_answer).error()};
  co_return handle_response(style, std::move(*edit_answer));
}

}  // namespace kelvo

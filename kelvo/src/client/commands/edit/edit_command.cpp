#include "kelvo/src/client/commands/edit/edit_command.hpp"

#include <cstdio>
#include <fmt/format.h>

#include "kelvo/src/client/commands/collect_task_ids.hpp"
#include "kelvo/src/client/commands/edit/session.hpp"
#include "kelvo/src/client/commands/exchange.hpp"
#include "kelvo/src/client/commands/response_handling.hpp"
#include "kelvo/src/client/commands/simple_request.hpp"
#include "platform/debug/formatter.hpp"

namespace kelvo {
namespace {

using kelvo_lib::Request;
using kelvo_lib::Response;

// The restore must go ahead even when standard error cannot be written (a terminal that hung
// up): the write is tried once and its failure ignored.
void tell(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stderr);
}

// The restore answer is only shown, unstyled; it sets no exit code of its own.
void show_restore_answer(const Response& answer) {
  if (const auto* success = std::get_if<Response::Success>(&answer.kind)) {
    tell(success->text + "\n");
  } else if (const auto* failure = std::get_if<Response::Failure>(&answer.kind)) {
    tell(failure->text + "\n");
  } else {
    tell(fmt::format("Received unknown response: {}\n", platform::debug::to_debug(answer)));
  }
}

// Asks the daemon to take the tasks back as they were; then fails with the editing error, unless
// the restore exchange fails itself.
asio::awaitable<CommandResult> restore_after(kelvo_lib::Client& client, Report editing_error,
                                             std::vector<std::uint64_t> received_ids) {
  tell("Encountered an error while editing. Trying to restore the task's status.\n");
  Request request{Request::EditRestore{std::move(received_ids)}};
  auto answer = co_await exchange(client, std::move(request));
  if (!answer)
    co_return platform::Unexpected{std::move(answer).error()};
  show_restore_answer(*answer);
  co_return platform::Unexpected{std::move(editing_error)};
}

}  // namespace

asio::awaitable<CommandResult> edit_task_properties(kelvo_lib::Client& client,
                                                    const kelvo_lib::Settings& settings,
                                                    const OutputStyle& style,
                                                    std::vector<std::uint64_t> task_ids) {
  Request request{Request::EditRequest{std::move(task_ids)}};
  auto answer = co_await exchange(client, std::move(request));
  if (!answer)
    co_return platform::Unexpected{std::move(answer).error()};
  auto* handed_out = std::get_if<Response::Edit>(&answer->kind);
  if (handed_out == nullptr) {
    handle_response(style, std::move(*answer));
    co_return CommandResult{};
  }

  // The restore names the tasks the daemon handed out, whatever the editing made of them.
  std::vector<std::uint64_t> received_ids = collect_task_ids(handed_out->tasks);
  auto edited = edit_tasks(settings, std::move(handed_out->tasks));
  if (!edited)
    co_return co_await restore_after(client, std::move(edited).error(), std::move(received_ids));
  Request edited_tasks{Request::EditedTasks{std::move(*edited)}};
  co_return co_await send_and_handle(client, style, std::move(edited_tasks));
}

}  // namespace kelvo

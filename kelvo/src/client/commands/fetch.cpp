#include "kelvo/src/client/commands/fetch.hpp"

#include <fmt/format.h>

#include "kelvo/src/client/commands/exchange.hpp"

namespace kelvo {
namespace {

using kelvo_lib::Request;
using kelvo_lib::Response;

Reported<kelvo_lib::State> state_of(Response response) {
  if (auto* state = std::get_if<kelvo_lib::State>(&response.kind))
    return std::move(*state);
  if (const auto* failure = std::get_if<Response::Failure>(&response.kind)) {
    return platform::Unexpected{
        Report(fmt::format("The daemon could not send its state: {}", failure->text))};
  }
  return platform::Unexpected{Report(fmt::format(
      "The daemon answered the status request with an unexpected {} message", response.name()))};
}

}  // namespace

asio::awaitable<Reported<kelvo_lib::State>> fetch_state(kelvo_lib::Client& client) {
  Request request{Request::Status{}};
  auto response = co_await exchange(client, std::move(request));
  if (!response)
    co_return platform::Unexpected{std::move(response).error()};
  co_return state_of(std::move(*response));
}

asio::awaitable<Reported<std::optional<kelvo_lib::Task>>> fetch_task(
    kelvo_lib::Client& client, kelvo_lib::TaskReplies& replies) {
  Request request{Request::Status{}};
  auto response = co_await exchange(client, std::move(request), replies);
  if (!response)
    co_return platform::Unexpected{std::move(response).error()};
  auto state = state_of(std::move(*response));
  if (!state)
    co_return platform::Unexpected{std::move(state).error()};
  const auto found = state->tasks.find(replies.task_id());
  if (found == state->tasks.end())
    co_return std::optional<kelvo_lib::Task>{};
  co_return std::optional<kelvo_lib::Task>{std::move(found->second)};
}

}  // namespace kelvo

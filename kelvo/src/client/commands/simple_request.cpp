#include "kelvo/src/client/commands/simple_request.hpp"

#include "kelvo/src/client/commands/exchange.hpp"
#include "kelvo/src/client/commands/response_handling.hpp"

namespace kelvo {

asio::awaitable<CommandResult> send_and_handle(kelvo_lib::Client& client, const OutputStyle& style,
                                               kelvo_lib::Request request,
                                               std::source_location location) {
  auto response = co_await exchange(client, std::move(request), location);
  if (!response)
    co_return platform::Unexpected{std::move(response).error()};
  co_return handle_response(style, std::move(*response));
}

}  // namespace kelvo

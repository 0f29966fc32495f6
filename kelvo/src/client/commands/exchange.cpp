#include "kelvo/src/client/commands/exchange.hpp"

#include "kelvo_lib/src/network/protocol/request.hpp"
#include "kelvo_lib/src/network/protocol/response.hpp"

namespace kelvo {
namespace {

// Sends the request, then awaits `receive(stream)` for the answer.
template <typename Receive>
asio::awaitable<Reported<kelvo_lib::Response>> exchange_with(kelvo_lib::Client& client,
                                                             kelvo_lib::Request request,
                                                             Receive receive,
                                                             std::source_location location) {
  if (auto sent = co_await kelvo_lib::send_request(std::move(request), *client.stream); !sent)
    co_return report_of(sent.error(), location);
  auto response = co_await receive(*client.stream);
  if (!response)
    co_return report_of(response.error(), location);
  co_return std::move(*response);
}

}  // namespace

asio::awaitable<Reported<kelvo_lib::Response>> exchange(kelvo_lib::Client& client,
                                                        kelvo_lib::Request request,
                                                        std::source_location location) {
  return exchange_with(
      client, std::move(request),
      [](platform::net::ByteStream& stream) { return kelvo_lib::receive_response(stream); },
      location);
}

asio::awaitable<Reported<kelvo_lib::Response>> exchange(kelvo_lib::Client& client,
                                                        kelvo_lib::Request request,
                                                        kelvo_lib::TaskReplies& replies,
                                                        std::source_location location) {
  return exchange_with(
      client, std::move(request),
      [&replies](platform::net::ByteStream& stream) { return replies.receive(stream); }, location);
}

}  // namespace kelvo

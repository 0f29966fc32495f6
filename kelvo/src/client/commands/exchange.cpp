#include "client/commands/exchange.hpp"

#include "network/protocol/request.hpp"
#include "network/protocol/response.hpp"

namespace kelvo {

asio::awaitable<Reported<kelvo_lib::Response>> exchange(kelvo_lib::Client& client,
                                                        kelvo_lib::Request request,
                                                        std::source_location location) {
  // Coroutines are started outside the co_await expressions: g++ 12 may destroy temporaries
  // of such an expression twice.
  auto sending = kelvo_lib::send_request(std::move(request), *client.stream);
  if (auto sent = co_await std::move(sending); !sent)
    co_return report_of(sent.error(), location);
  auto receiving = kelvo_lib::receive_response(*client.stream);
  auto response = co_await std::move(receiving);
  if (!response)
    co_return report_of(response.error(), location);
  co_return std::move(*response);
}

}  // namespace kelvo

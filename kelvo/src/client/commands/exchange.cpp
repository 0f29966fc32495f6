#include "kelvo/src/client/commands/exchange.hpp"

#include "kelvo_lib/src/network/protocol/request.hpp"
#include "kelvo_lib/src/network/protocol/response.hpp"

namespace kelvo {

asio::awaitable<Reported<kelvo_lib::Response>> exchange(kelvo_lib::Client& client,
                                                        kelvo_lib::Request request,
                                                        std::source_location location) {
  if (auto sent = co_await kelvo_lib::send_request(std::move(request), *client.stream); !sent)
    co_return report_of(sent.error(), location);
  auto response = co_await kelvo_lib::receive_response(*client.stream);
  if (!response)
    co_return report_of(response.error(), location);
  co_return std::move(*response);
}

}  // namespace kelvo

#include "kelvo_lib/src/network/protocol/request.hpp"

#include "kelvo_lib/src/network/protocol/frame.hpp"
#include "platform/log/event.hpp"

namespace kelvo_lib {

asio::awaitable<Result<void>> send_request(Request request, platform::net::ByteStream& stream) {
  KELVO_DEBUG(PROTOCOL_TARGET, "Sending message: {}", platform::debug::to_debug(request, true));

  std::vector<std::uint8_t> payload;
  if (const auto encoded = serialize_request(request, payload); !encoded) {
    co_return platform::Unexpected{
        LibraryError::MessageSerialization{platform::debug::to_debug(encoded.error())}};
  }
  co_return co_await send_frame(payload, stream);
}

}  // namespace kelvo_lib

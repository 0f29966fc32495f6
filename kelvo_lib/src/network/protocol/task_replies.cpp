#include "kelvo_lib/src/network/protocol/task_replies.hpp"

#include <algorithm>

#include "kelvo_lib/src/network/protocol/frame.hpp"
#include "kelvo_lib/src/network/protocol/response.hpp"
#include "platform/log/event.hpp"

namespace kelvo_lib {

asio::awaitable<Result<Response>> TaskReplies::receive(platform::net::ByteStream& stream) {
  auto receiving = receive_frame_into(stream, incoming_);
  if (auto received = co_await std::move(receiving); !received)
    co_return platform::Unexpected{std::move(received).error()};
  co_return decode(incoming_);
}

Result<Response> TaskReplies::decode(std::span<const std::uint8_t> payload) {
  // The debug log shows every reply as it was read.
  const bool logged = platform::log::enabled(platform::log::Level::Debug, PROTOCOL_TARGET);
  if (last_response_ && !logged && std::ranges::equal(payload, last_payload_))
    return *last_response_;
  auto response = decode_response_for_task(payload, task_id_);
  if (response) {
    last_payload_.assign(payload.begin(), payload.end());
    last_response_ = *response;
  }
  return response;
}

}  // namespace kelvo_lib

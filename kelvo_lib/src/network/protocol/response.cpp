#include "kelvo_lib/src/network/protocol/response.hpp"

#include "kelvo_lib/src/cbor/value_reader.hpp"
#include "kelvo_lib/src/codec/response.hpp"
#include "kelvo_lib/src/network/protocol/frame.hpp"
#include "platform/log/event.hpp"

namespace kelvo_lib {

namespace {

// `deserialize(reader)` reads the response from the payload's start.
template <typename Deserialize>
Result<Response> decode_with(std::span<const std::uint8_t> payload, Deserialize&& deserialize) {
  if (payload.empty())
    return platform::Unexpected{LibraryError::EmptyPayload{}};

  cbor::Reader typed(payload);
  auto response = deserialize(typed);
  if (response) {
    KELVO_DEBUG(PROTOCOL_TARGET, "Received message: {}",
                platform::debug::to_debug(*response, true));
    return std::move(*response);
  }

  // A second pass, with fresh state, tells valid CBOR of another shape from damaged data.
  cbor::Reader generic(payload);
  auto value = cbor::read_value(generic);
  if (value)
    return platform::Unexpected{LibraryError::UnexpectedPayload{std::move(*value)}};
  return platform::Unexpected{LibraryError::MessageDeserialization{response.error().text()}};
}

}  // namespace

Result<Response> decode_response(std::span<const std::uint8_t> payload) {
  return decode_with(payload, [](cbor::Reader& reader) { return deserialize_response(reader); });
}

Result<Response> decode_response_for_task(std::span<const std::uint8_t> payload,
                                          std::uint64_t task_id) {
  // The debug log shows the message whole.
  if (platform::log::enabled(platform::log::Level::Debug, PROTOCOL_TARGET))
    return decode_response(payload);
  return decode_with(payload, [&](cbor::Reader& reader) {
    return deserialize_response_for_task(reader, task_id);
  });
}

asio::awaitable<Result<Response>> receive_response(platform::net::ByteStream& stream) {
  auto payload = co_await receive_frame(stream);
  if (!payload)
    co_return platform::Unexpected{std::move(payload).error()};
  co_return decode_response(*payload);
}

}  // namespace kelvo_lib

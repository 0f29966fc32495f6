#pragma once

// Receiving one response from the daemon.

#include <asio/awaitable.hpp>
#include <cstdint>
#include <span>

#include "kelvo_lib/src/error/library_error.hpp"
#include "kelvo_lib/src/message/response.hpp"
#include "platform/net/byte_stream.hpp"

namespace kelvo_lib {

// Turns one frame's payload into a response: EmptyPayload for an empty payload; a payload that
// is no response but valid CBOR gives UnexpectedPayload with its generic value; one that is not
// even that gives MessageDeserialization with the first decode error's text.
Result<Response> decode_response(std::span<const std::uint8_t> payload);

// Reads one frame and decodes it; frame errors are returned unchanged.
asio::awaitable<Result<Response>> receive_response(platform::net::ByteStream& stream);

}  // namespace kelvo_lib

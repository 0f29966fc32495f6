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
// The same for a reply read for one task: a state keeps the task `task_id` alone, the others are
// checked as closely but not built, so that a damaged state gives the same error. (With the debug
// log on, the whole response is built, to be logged.)
Result<Response> decode_response_for_task(std::span<const std::uint8_t> payload,
                                          std::uint64_t task_id);

// Reads one frame and decodes it; frame errors are returned unchanged.
asio::awaitable<Result<Response>> receive_response(platform::net::ByteStream& stream);

}  // namespace kelvo_lib

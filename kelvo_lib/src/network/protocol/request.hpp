#pragma once

// Sending one request to the daemon.

#include <asio/awaitable.hpp>

#include "kelvo_lib/src/codec/request_writer.hpp"
#include "kelvo_lib/src/error/library_error.hpp"
#include "kelvo_lib/src/message/request.hpp"
#include "platform/net/byte_stream.hpp"

namespace kelvo_lib {

// Logs the request at debug level, encodes it and sends it as one frame, then flushes. A request
// that cannot be encoded gives MessageSerialization and leaves the stream untouched.
asio::awaitable<Result<void>> send_request(Request request, platform::net::ByteStream& stream);

}  // namespace kelvo_lib

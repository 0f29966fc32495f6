#pragma once

// The CBOR form of requests.

#include <cstdint>
#include <vector>

#include "kelvo_lib/src/error/encode_error.hpp"
#include "kelvo_lib/src/message/request.hpp"
#include "platform/base/expected.hpp"

namespace kelvo_lib {

// Appends the request as one CBOR item. Fails, at the first path that is not valid UTF-8, with
// the buffer's contents of no further use.
platform::Expected<void, EncodeError> serialize_request(const Request& request,
                                                        std::vector<std::uint8_t>& out);

}  // namespace kelvo_lib

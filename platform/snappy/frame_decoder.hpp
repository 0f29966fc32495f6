#pragma once

// Decoding of the Snappy frame format: a stream identifier, then chunks of compressed or stored
// data, each carrying a masked CRC-32C of its decoded bytes.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "platform/base/expected.hpp"
#include "platform/os/io_error.hpp"

namespace platform::snappy {

// No chunk decodes to more than this many bytes.
inline constexpr std::size_t kMaxChunkDataSize = 65536;

// Receives the decoded bytes of one chunk at a time, only after their checksum has been verified.
// An error ends the decoding and is passed on as it stands.
using ChunkSink = std::function<Expected<void, IoError>(std::string_view decoded)>;

// Decodes `stream` chunk by chunk into `sink`, so that at most one chunk is held decoded.
// Faults in the stream are InvalidData errors whose message names the fault and its offset;
// what the sink received before a fault stays delivered. An empty stream decodes to nothing.
Expected<void, IoError> decode_frames(std::string_view stream, const ChunkSink& sink);

// Decodes the whole stream into one buffer; on a fault nothing of it is returned.
Expected<std::string, IoError> decode_frames(std::string_view stream);

}  // namespace platform::snappy

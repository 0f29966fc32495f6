#pragma once

// Frames: an 8-byte big-endian payload length, then the payload. Every message between client
// and daemon travels as one frame.

#include <asio/awaitable.hpp>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "kelvo_lib/src/error/library_error.hpp"
#include "platform/net/byte_stream.hpp"

namespace kelvo_lib {

inline constexpr std::size_t FRAME_HEADER_SIZE = 8;
inline constexpr std::size_t PAYLOAD_CHUNK_SIZE = 1280;
inline constexpr std::uint64_t LARGE_PAYLOAD_THRESHOLD = 20 * 1024 * 1024;
// Receive buffers grow with the bytes that arrive, never further than this ahead of them.
inline constexpr std::size_t MAX_RESERVE_AHEAD = 1024 * 1024;

inline constexpr const char* PROTOCOL_TARGET = "kelvo_lib::network::protocol";

asio::awaitable<Result<void>> send_frame(std::span<const std::uint8_t> payload,
                                         platform::net::ByteStream& stream);

asio::awaitable<Result<std::vector<std::uint8_t>>> receive_frame(platform::net::ByteStream& stream);

asio::awaitable<Result<std::vector<std::uint8_t>>> receive_frame_with_max_size(
    platform::net::ByteStream& stream, std::optional<std::uint64_t> max_size);

// The same into `payload`, whose memory is filled before any more is taken: a caller that
// receives large frames again and again keeps its buffer instead of taking memory and giving it
// back for each. What `payload` holds after a failure is unspecified.
asio::awaitable<Result<void>> receive_frame_into(platform::net::ByteStream& stream,
                                                 std::vector<std::uint8_t>& payload,
                                                 std::optional<std::uint64_t> max_size = {});

}  // namespace kelvo_lib

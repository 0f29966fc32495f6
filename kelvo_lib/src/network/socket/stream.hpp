#pragma once

// The TLS stream over TCP to the daemon, with the daemon's own certificate as the only root.

#include <asio/awaitable.hpp>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "error/library_error.hpp"
#include "platform/net/byte_stream.hpp"

namespace kelvo_lib {

// The name the daemon's certificate must be issued for, whatever host it runs on.
inline constexpr const char* TLS_SERVER_NAME = "kelvo.local";

struct StreamTarget {
  std::string host;
  std::string port;
  // The daemon's certificate, DER.
  std::span<const std::uint8_t> certificate;
};

// Resolves, connects (every address in turn) and runs the TLS handshake. Releasing the stream
// closes the socket without a TLS close notification.
asio::awaitable<Result<std::unique_ptr<platform::net::ByteStream>>> open_stream(
    const StreamTarget& target);

}  // namespace kelvo_lib

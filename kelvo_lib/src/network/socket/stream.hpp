#pragma once

// The TLS stream over TCP to the daemon, with the daemon's own certificate as the only root.

#include <asio/awaitable.hpp>
#include <memory>

#include "kelvo_lib/src/error/library_error.hpp"
#include "kelvo_lib/src/settings/certificate.hpp"
#include "platform/net/byte_stream.hpp"

namespace kelvo_lib {

// The name the daemon's certificate must be issued for, whatever host it runs on.
inline constexpr const char* TLS_SERVER_NAME = "kelvo.local";

// Readies OpenSSL for the process without reading its configuration file: kelvo trusts the one
// certificate it is given and takes no cipher, protocol or provider settings from the system.
// Called before any other use of OpenSSL, since parsing a certificate reads that file too.
void initialize_tls_library();

// Resolves, connects (every address in turn) and runs the TLS handshake. Releasing the stream
// closes the socket without a TLS close notification.
asio::awaitable<Result<std::unique_ptr<platform::net::ByteStream>>> open_stream(
    const ConnectionTarget& target);

}  // namespace kelvo_lib

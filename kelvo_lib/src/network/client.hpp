#pragma once

// The connected client: the TLS stream to the daemon once the secret and version handshake is
// done.

#include <asio/awaitable.hpp>
#include <memory>
#include <string>
#include <string_view>

#include "kelvo_lib/src/network/socket/stream.hpp"
#include "kelvo_lib/src/settings/certificate.hpp"
#include "kelvo_lib/src/settings/secret.hpp"
#include "platform/log/report.hpp"
#include "platform/net/byte_stream.hpp"

namespace kelvo_lib {

// The protocol version the client speaks; not the program's own version.
inline constexpr std::string_view PROTOCOL_VERSION = "0.32.0";

inline constexpr const char* CLIENT_TARGET = "kelvo_lib::network::client";

struct Client {
  // The version the daemon sent, as received: valid UTF-8, never empty.
  std::string daemon_version;
  // Releasing it closes the socket, without a TLS close notification.
  std::unique_ptr<platform::net::ByteStream> stream;
};

// Opens the stream, sends the secret as the first frame and reads the daemon's version. The
// secret is wiped when the call ends. A version other than ours is no error; it is only warned
// about, when `show_version_warning` is set.
asio::awaitable<platform::Expected<Client, platform::log::Report>> connect_to_daemon(
    const ConnectionTarget& target, SecretBytes& secret, bool show_version_warning);

}  // namespace kelvo_lib

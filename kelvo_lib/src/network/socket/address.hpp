#pragma once

// The daemon's address text ("host:port") taken apart before anything is resolved.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kelvo_lib {

struct DaemonAddress {
  // A numeric address (IPv4, or IPv6 without its brackets) when `literal`, else a name for the
  // resolver.
  std::string host;
  std::uint16_t port = 0;
  // True for an IPv4 address with a port or a bracketed IPv6 address with a port: connected to
  // at once, without the resolver.
  bool literal = false;
};

// Splits at the last colon; nullopt when there is no colon or the port is not a decimal number
// from 0 to 65535.
std::optional<DaemonAddress> parse_daemon_address(std::string_view address_text);

}  // namespace kelvo_lib

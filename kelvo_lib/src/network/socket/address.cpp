#include "kelvo_lib/src/network/socket/address.hpp"

#include <algorithm>
#include <cctype>

#include "platform/os/ip_literal.hpp"

namespace kelvo_lib {
namespace {

std::optional<std::uint16_t> parse_port(std::string_view text) {
  if (text.empty() || !std::all_of(text.begin(), text.end(),
                                   [](unsigned char c) { return std::isdigit(c) != 0; })) {
    return std::nullopt;
  }
  unsigned long value = 0;
  for (const char digit : text) {
    value = value * 10 + static_cast<unsigned long>(digit - '0');
    if (value > 65535)
      return std::nullopt;
  }
  return static_cast<std::uint16_t>(value);
}

}  // namespace

std::optional<DaemonAddress> parse_daemon_address(std::string_view address_text) {
  const std::size_t colon = address_text.rfind(':');
  if (colon == std::string_view::npos)
    return std::nullopt;
  const std::optional<std::uint16_t> port = parse_port(address_text.substr(colon + 1));
  if (!port)
    return std::nullopt;

  std::string host(address_text.substr(0, colon));
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
    std::string inside = host.substr(1, host.size() - 2);
    if (platform::os::is_ipv6_literal(inside))
      return DaemonAddress{std::move(inside), *port, true};
  }
  const bool literal = platform::os::is_ipv4_literal(host);
  return DaemonAddress{std::move(host), *port, literal};
}

}  // namespace kelvo_lib

#include "platform/os/ip_literal.hpp"

// inet_pton is the same call on both systems; only its header differs.
#ifdef _WIN32
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#endif

namespace platform::os {
namespace {

bool parses_as(int family, const std::string& text) {
  unsigned char address[sizeof(in6_addr)];
  return inet_pton(family, text.c_str(), address) == 1;
}

}  // namespace

bool is_ipv4_literal(const std::string& text) {
  return parses_as(AF_INET, text);
}

bool is_ipv6_literal(const std::string& text) {
  return parses_as(AF_INET6, text);
}

}  // namespace platform::os

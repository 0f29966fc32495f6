#pragma once

// Both ends of a TCP connection on the loopback address, for tests that need a real socket on
// every platform.

#include <asio/ip/tcp.hpp>

namespace kelvo_lib::testing {

inline void connect_loopback_pair(asio::ip::tcp::socket& one, asio::ip::tcp::socket& other) {
  asio::ip::tcp::acceptor acceptor(one.get_executor(), {asio::ip::address_v4::loopback(), 0});
  one.connect(acceptor.local_endpoint());
  acceptor.accept(other);
}

}  // namespace kelvo_lib::testing

#pragma once

// A bidirectional byte stream with asynchronous reads and writes, independent of what carries it
// (TCP, TLS, a local socket pair in tests).

#include <asio/awaitable.hpp>
#include <cstddef>
#include <cstdint>
#include <span>
#include <system_error>

namespace platform::net {

class ByteStream {
 public:
  virtual ~ByteStream() = default;

  // Reads at least one byte unless the peer has closed the stream, which reads as 0 bytes with
  // no error.
  virtual asio::awaitable<std::size_t> read_some(std::span<std::uint8_t> buffer,
                                                 std::error_code& error) = 0;
  virtual asio::awaitable<std::size_t> write_some(std::span<const std::uint8_t> buffer,
                                                  std::error_code& error) = 0;
  // Pushes buffered output to the peer.
  virtual asio::awaitable<std::error_code> flush() = 0;
};

}  // namespace platform::net

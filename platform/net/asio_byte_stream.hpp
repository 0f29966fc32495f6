#pragma once

// ByteStream over any asio stream (a socket, an ssl::stream). Include it only in the few
// translation units that create streams: asio is costly to compile.

#include <asio/error.hpp>
#include <asio/redirect_error.hpp>
#include <asio/ssl/error.hpp>
#include <asio/use_awaitable.hpp>

#include "platform/net/byte_stream.hpp"

namespace platform::net {

template <typename AsioStream>
class AsioByteStream final : public ByteStream {
 public:
  explicit AsioByteStream(AsioStream& stream) : stream_(stream) {}

  asio::awaitable<std::size_t> read_some(std::span<std::uint8_t> buffer,
                                         std::error_code& error) override {
    error.clear();
    const std::size_t read =
        co_await stream_.async_read_some(asio::buffer(buffer.data(), buffer.size()),
                                         asio::redirect_error(asio::use_awaitable, error));
    if (is_orderly_end(error))
      error.clear();
    co_return read;
  }

  asio::awaitable<std::size_t> write_some(std::span<const std::uint8_t> buffer,
                                          std::error_code& error) override {
    error.clear();
    co_return co_await stream_.async_write_some(asio::buffer(buffer.data(), buffer.size()),
                                                asio::redirect_error(asio::use_awaitable, error));
  }

  // asio streams write through at once; there is nothing to flush.
  asio::awaitable<std::error_code> flush() override { co_return std::error_code{}; }

 private:
  // An end of stream, also a TLS peer that closes without a close notification.
  static bool is_orderly_end(const std::error_code& error) {
    return error == asio::error::eof || error == asio::ssl::error::stream_truncated;
  }

  AsioStream& stream_;
};

}  // namespace platform::net

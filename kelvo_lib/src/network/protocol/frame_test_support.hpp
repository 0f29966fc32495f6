#pragma once

// What the tests of frames share: frame headers written by hand, and a stream that plays a
// script of reads and records the writes.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>
#include <system_error>
#include <vector>

#include "platform/net/byte_stream.hpp"

namespace kelvo_lib::testing {

using Bytes = std::vector<std::uint8_t>;

// The 8-byte big-endian length that leads a frame.
inline Bytes header(std::uint64_t length) {
  Bytes bytes(8);
  for (int i = 0; i < 8; ++i)
    bytes[i] = static_cast<std::uint8_t>(length >> (56 - 8 * i));
  return bytes;
}

inline Bytes concat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A stream that hands out scripted read results one by one and records the size of every write.
class ScriptedStream final : public platform::net::ByteStream {
 public:
  struct Read {
    Bytes bytes;
    std::error_code error;
  };

  std::deque<Read> reads;
  std::vector<std::size_t> write_sizes;
  std::size_t write_limit = SIZE_MAX;  // bytes taken per write; 0 makes writes take nothing

  asio::awaitable<std::size_t> read_some(std::span<std::uint8_t> buffer,
                                         std::error_code& error) override {
    if (reads.empty())
      co_return 0;
    Read& next = reads.front();
    error = next.error;
    const std::size_t n = std::min(buffer.size(), next.bytes.size());
    std::copy_n(next.bytes.begin(), n, buffer.begin());
    next.bytes.erase(next.bytes.begin(), next.bytes.begin() + static_cast<std::ptrdiff_t>(n));
    if (next.bytes.empty())
      reads.pop_front();
    co_return n;
  }

  asio::awaitable<std::size_t> write_some(std::span<const std::uint8_t> buffer,
                                          std::error_code& error) override {
    error.clear();
    write_sizes.push_back(buffer.size());
    co_return std::min(buffer.size(), write_limit);
  }

  asio::awaitable<std::error_code> flush() override { co_return std::error_code{}; }
};

}  // namespace kelvo_lib::testing

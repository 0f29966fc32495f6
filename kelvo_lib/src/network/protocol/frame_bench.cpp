#include <asio/co_spawn.hpp>
#include <asio/detached.hpp>
#include <asio/io_context.hpp>
#include <asio/local/connect_pair.hpp>
#include <asio/local/stream_protocol.hpp>
#include <asio/write.hpp>
#include <thread>

#include "kelvo_lib/src/network/protocol/frame.hpp"
#include "platform/net/asio_byte_stream.hpp"

#include <benchmark/benchmark.h>

namespace kelvo_lib {
namespace {

// Receives one frame of the given size over a local socket pair while a second thread writes it.
void BM_ReceiveFrame(benchmark::State& state) {
  const auto size = static_cast<std::size_t>(state.range(0));
  std::vector<std::uint8_t> frame(FRAME_HEADER_SIZE + size, 0x5A);
  for (std::size_t i = 0; i < FRAME_HEADER_SIZE; ++i) {
    frame[i] = static_cast<std::uint8_t>(static_cast<std::uint64_t>(size) >> (56 - 8 * i));
  }

  for (auto _ : state) {
    asio::io_context io;
    asio::local::stream_protocol::socket reader(io), writer(io);
    asio::local::connect_pair(reader, writer);
    std::thread sender([&] { asio::write(writer, asio::buffer(frame)); });

    platform::net::AsioByteStream stream(reader);
    std::size_t received = 0;
    asio::co_spawn(
        io,
        [&]() -> asio::awaitable<void> {
          auto payload = co_await receive_frame(stream);
          received = payload ? payload->size() : 0;
        },
        asio::detached);
    io.run();
    sender.join();
    if (received != size)
      state.SkipWithError("frame not received whole");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}

BENCHMARK(BM_ReceiveFrame)
    ->Arg(1 << 20)
    ->Arg(4 << 20)
    ->Arg(16 << 20)
    ->Arg(64 << 20)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelvo_lib

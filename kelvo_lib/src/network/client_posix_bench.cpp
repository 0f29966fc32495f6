// Connect, handshake and one request round trip against the daemon double on loopback.

#include "kelvo_lib/src/network/client.hpp"
#include "kelvo_lib/src/network/coroutine_test_support.hpp"
#include "kelvo_lib/src/network/protocol/frame.hpp"
#include "kelvo_lib/src/network/socket/connection_posix_test_support.hpp"

#include <benchmark/benchmark.h>

namespace kelvo_lib {
namespace {

void BM_ConnectHandshakeAndRoundTrip(benchmark::State& state) {
  const auto directory = testing::make_temporary_directory();
  const auto certificate = testing::make_test_certificate(directory, "daemon");
  testing::DaemonDoubleProcess daemon(directory / "double", {{"replies", {{"Status", "Close"}}}},
                                      certificate);
  const ConnectionTarget target{"127.0.0.1", daemon.port(), certificate.der};
  const std::vector<std::uint8_t> status = {0x66, 'S', 't', 'a', 't', 'u', 's'};

  for (auto _ : state) {
    SecretBytes secret(std::vector<std::uint8_t>{'s', 'e', 'c', 'r', 'e', 't'});
    const bool answered = testing::run_to_completion([&]() -> asio::awaitable<bool> {
      auto client = co_await connect_to_daemon(target, secret, true);
      if (!client)
        co_return false;
      const auto sent = co_await send_frame(status, *client->stream);
      const auto answer = co_await receive_frame(*client->stream);
      co_return sent&& answer && !answer->empty();
    }());
    if (!answered)
      state.SkipWithError("the round trip failed");
  }
  std::filesystem::remove_all(directory);
}
BENCHMARK(BM_ConnectHandshakeAndRoundTrip)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace kelvo_lib

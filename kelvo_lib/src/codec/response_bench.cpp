// Decoding a Status response of many tasks: throughput, and the memory the decode takes at its
// peak compared with the payload's size.

#include <atomic>
#include <cstdlib>
#include <malloc.h>
#include <new>

#include "cbor/testing.hpp"
#include "codec/response.hpp"

#include <benchmark/benchmark.h>

namespace {

std::atomic<std::size_t> live_bytes{0};
std::atomic<std::size_t> peak_bytes{0};

using kelvo_lib::cbor::testing::array;
using kelvo_lib::cbor::testing::map;
using kelvo_lib::cbor::testing::text;
using kelvo_lib::cbor::testing::uint;

std::string task(std::uint64_t id) {
  const std::string time = text("2024-05-01T10:00:00+02:00");
  return map(11) + text("id") + uint(id) + text("created_at") + time + text("original_command") +
         text("cargo build --release") + text("command") + text("cargo build --release") +
         text("path") + text("/home/user/projects/kelvo") + text("envs") + map(2) + text("PATH") +
         text("/usr/local/bin:/usr/bin:/bin") + text("HOME") + text("/home/user") + text("group") +
         text("default") + text("dependencies") + array(1) + uint(id) + text("priority") + "00" +
         text("label") + text("nightly") + text("status") + map(1) + text("Done") + map(4) +
         text("enqueued_at") + time + text("start") + time + text("end") + time + text("result") +
         text("Success");
}

std::vector<std::uint8_t> status_payload(std::uint64_t tasks) {
  std::string hex = map(1) + text("Status") + map(2) + text("tasks") + map(tasks);
  for (std::uint64_t id = 1; id <= tasks; ++id)
    hex += uint(id) + task(id);
  hex += text("groups") + map(1) + text("default") + map(2) + text("status") + text("Running") +
         text("parallel_tasks") + "01";
  return kelvo_lib::cbor::testing::from_hex(hex);
}

void BM_DecodeStatusResponse(benchmark::State& state) {
  const auto payload = status_payload(static_cast<std::uint64_t>(state.range(0)));
  std::size_t peak = 0;
  for (auto _ : state) {
    const std::size_t before = live_bytes.load();
    peak_bytes.store(before);
    kelvo_lib::cbor::Reader reader(payload);
    auto response = kelvo_lib::deserialize_response(reader);
    if (!response)
      state.SkipWithError(response.error().text().c_str());
    benchmark::DoNotOptimize(response);
    peak = std::max(peak, peak_bytes.load() - before);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * payload.size()));
  state.counters["payload_bytes"] = static_cast<double>(payload.size());
  state.counters["peak_to_payload"] = static_cast<double>(peak) / payload.size();
}
BENCHMARK(BM_DecodeStatusResponse)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

}  // namespace

// Counts the bytes in use, so that the decode's peak can be measured.
void* operator new(std::size_t size) {
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr)
    throw std::bad_alloc();
  const std::size_t live = live_bytes += malloc_usable_size(block);
  std::size_t peak = peak_bytes.load();
  while (live > peak && !peak_bytes.compare_exchange_weak(peak, live)) {
  }
  return block;
}

void operator delete(void* block) noexcept {
  if (block == nullptr)
    return;
  live_bytes -= malloc_usable_size(block);
  std::free(block);
}

void operator delete(void* block, std::size_t) noexcept {
  operator delete(block);
}

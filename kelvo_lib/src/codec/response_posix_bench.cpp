// Decoding a Status response of many tasks: throughput, and in one decode apart from the timed
// ones, the memory the decode takes at its peak compared with the payload's size and the
// allocations it makes per task.
//
// Besides the payloads built here, every file named in KELVO_BENCH_PAYLOADS (paths separated by
// ':') is decoded as a case of its own, BM_DecodeStatusFile/<file name>, so that a comparison can
// time other decoders on the very same bytes.

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <malloc.h>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "kelvo_lib/src/cbor/cbor_test_support.hpp"
#include "kelvo_lib/src/codec/response.hpp"

#include <benchmark/benchmark.h>

namespace {

// While `counting` is set, the allocation operators below count the allocations and the bytes in
// use; otherwise they only forward to malloc and free, so that timed decodes pay what kelvo pays.
std::atomic<bool> counting{false};
std::atomic<std::int64_t> live_bytes{0};
std::atomic<std::int64_t> peak_bytes{0};
std::atomic<std::int64_t> allocations{0};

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

std::size_t task_count(const kelvo_lib::Response& response) {
  const auto* state = std::get_if<kelvo_lib::State>(&response.kind);
  return state == nullptr ? 0 : state->tasks.size();
}

// What one decode allocates: its peak of bytes in use against the payload's size, and its
// allocations per task.
struct Footprint {
  double peak_to_payload = 0;
  double allocations_per_task = 0;
};

kelvo_lib::cbor::Decoded<Footprint> footprint(const std::vector<std::uint8_t>& payload) {
  live_bytes = 0;
  peak_bytes = 0;
  allocations = 0;
  counting = true;
  std::size_t tasks = 0;
  {
    kelvo_lib::cbor::Reader reader(payload);
    const auto response = kelvo_lib::deserialize_response(reader);
    if (!response) {
      counting = false;
      return platform::Unexpected{response.error()};
    }
    tasks = task_count(*response);
  }
  counting = false;
  return Footprint{static_cast<double>(peak_bytes.load()) / static_cast<double>(payload.size()),
                   tasks == 0 ? 0.0 : static_cast<double>(allocations.load()) / tasks};
}

void decode(benchmark::State& state, const std::vector<std::uint8_t>& payload) {
  const auto measured = footprint(payload);
  if (!measured) {
    state.SkipWithError(measured.error().text().c_str());
    return;
  }
  for (auto _ : state) {
    kelvo_lib::cbor::Reader reader(payload);
    auto response = kelvo_lib::deserialize_response(reader);
    benchmark::DoNotOptimize(response);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * payload.size()));
  state.counters["payload_bytes"] = static_cast<double>(payload.size());
  state.counters["peak_to_payload"] = measured->peak_to_payload;
  state.counters["allocations_per_task"] = measured->allocations_per_task;
}

void BM_DecodeStatusResponse(benchmark::State& state) {
  decode(state, status_payload(static_cast<std::uint64_t>(state.range(0))));
}
BENCHMARK(BM_DecodeStatusResponse)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

std::vector<std::uint8_t> file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const bool payload_files_registered = [] {
  const char* list = std::getenv("KELVO_BENCH_PAYLOADS");
  std::string_view rest = list == nullptr ? "" : list;
  while (!rest.empty()) {
    const std::size_t end = std::min(rest.find(':'), rest.size());
    const std::string path(rest.substr(0, end));
    rest.remove_prefix(std::min(end + 1, rest.size()));
    const std::string name = path.substr(path.find_last_of('/') + 1);
    benchmark::RegisterBenchmark(("BM_DecodeStatusFile/" + name).c_str(),
                                 [path](benchmark::State& state) {
                                   const auto payload = file_bytes(path);
                                   if (payload.empty()) {
                                     state.SkipWithError(("cannot read " + path).c_str());
                                     return;
                                   }
                                   decode(state, payload);
                                 })
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace

void* operator new(std::size_t size) {
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr)
    throw std::bad_alloc();
  if (counting.load(std::memory_order_relaxed)) {
    ++allocations;
    const std::int64_t live = live_bytes += static_cast<std::int64_t>(malloc_usable_size(block));
    std::int64_t peak = peak_bytes.load();
    while (live > peak && !peak_bytes.compare_exchange_weak(peak, live)) {
    }
  }
  return block;
}

// Not inlined: g++ would see free() given what operator new returned, and warn of a mismatch.
[[gnu::noinline]] void operator delete(void* block) noexcept {
  if (block == nullptr)
    return;
  if (counting.load(std::memory_order_relaxed))
    live_bytes -= static_cast<std::int64_t>(malloc_usable_size(block));
  std::free(block);
}

void operator delete(void* block, std::size_t) noexcept {
  operator delete(block);
}

// Finding the last lines must cost the same for a small and a huge log: only the tail is read.
// The large log is sparse (a hole followed by the same tail of lines as the small one), so it
// costs no disk space.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "kelvo_lib/src/log/last_lines.hpp"
#include "platform/os/temp_dir.hpp"

#include <benchmark/benchmark.h>

namespace {

constexpr std::uint64_t kMiB = 1024 * 1024;

// A file of `size` bytes whose last MiB is lines of 64 bytes.
std::filesystem::path log_of_size(const std::filesystem::path& dir, std::uint64_t size) {
  auto path = dir / ("log-" + std::to_string(size));
  std::string line(63, 'o');
  line += '\n';
  std::string tail;
  while (tail.size() < kMiB) {
    tail += line;
  }
  // Growing a file leaves a hole; the tail is written after it.
  std::ofstream(path, std::ios::binary | std::ios::trunc).close();
  std::error_code error;
  std::filesystem::resize_file(path, size - kMiB, error);
  std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
  file.seekp(static_cast<std::streamoff>(size - kMiB));
  file.write(tail.data(), static_cast<std::streamsize>(tail.size()));
  file.close();
  if (error || !file) {
    std::abort();
  }
  return path;
}

const platform::os::TempDir& bench_dir() {
  static auto dir = platform::os::TempDir::create().value();
  return dir;
}

void BM_SeekToLast15Lines(benchmark::State& state) {
  auto path = log_of_size(bench_dir().path(), static_cast<std::uint64_t>(state.range(0)) * kMiB);
  auto file = platform::os::File::open_read_only(path).value();
  for (auto _ : state) {
    benchmark::DoNotOptimize(kelvo_lib::seek_to_last_lines(file, 15).value());
  }
}

void BM_ReadLast15Lines(benchmark::State& state) {
  auto path = log_of_size(bench_dir().path(), static_cast<std::uint64_t>(state.range(0)) * kMiB);
  auto file = platform::os::File::open_read_only(path).value();
  for (auto _ : state) {
    std::size_t bytes = 0;
    kelvo_lib::read_last_lines(file, 15, [&](std::string_view piece) {
      bytes += piece.size();
    }).value();
    benchmark::DoNotOptimize(bytes);
  }
}

// Sizes in MiB: 1 MiB and 1 GiB.
BENCHMARK(BM_SeekToLast15Lines)->Arg(1)->Arg(1024);
BENCHMARK(BM_ReadLast15Lines)->Arg(1)->Arg(1024);

}  // namespace

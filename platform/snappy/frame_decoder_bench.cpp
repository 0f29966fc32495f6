#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/snappy/frame_decoder.hpp"

#include <benchmark/benchmark.h>

namespace {

std::string read_fixture(const char* name) {
  std::ifstream in(std::filesystem::path(__FILE__).parent_path() / "testdata" / name,
                   std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

// Decodes a fixture into a sink that only counts, as when streaming to standard output; the
// rate is that of the decoded bytes.
void decode_into_sink(benchmark::State& state, const char* fixture) {
  const std::string stream = read_fixture(fixture);
  std::size_t decoded = 0;
  for (auto _ : state) {
    decoded = 0;
    auto result = platform::snappy::decode_frames(
        stream, [&](std::string_view piece) -> platform::Expected<void, platform::IoError> {
          decoded += piece.size();
          benchmark::DoNotOptimize(piece.data());
          return {};
        });
    if (!result)
      state.SkipWithError(result.error().message().c_str());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * decoded));
}

BENCHMARK_CAPTURE(decode_into_sink, compressed_text_1mib, "text_1mib.sz");
BENCHMARK_CAPTURE(decode_into_sink, stored_random, "random.sz");

}  // namespace

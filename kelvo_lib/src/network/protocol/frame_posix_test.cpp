#include "kelvo_lib/src/network/protocol/frame.hpp"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "kelvo_lib/src/network/coroutine_test_support.hpp"
#include "kelvo_lib/src/network/protocol/frame_test_support.hpp"

#include <gtest/gtest.h>

namespace kelvo_lib {
namespace {

using testing::Bytes;
using testing::header;
using testing::run_to_completion;
using testing::ScriptedStream;

// The process's resident memory in bytes from /proc/self/status: "VmRSS" now, "VmHWM" its peak.
std::uint64_t resident_bytes(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with(field + ":"))
      return std::stoull(line.substr(field.size() + 1)) * 1024;
  }
  return 0;
}

TEST(NetworkFrame, AReceivedFrameCostsAboutItsSize) {
  // Under AddressSanitizer freed memory waits in a quarantine and stays resident, so the frame is
  // received in a fresh run of this test program that has none.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const char* const inherited = std::getenv("ASAN_OPTIONS");
  const std::string options = inherited ? inherited : "";
  setenv("ASAN_OPTIONS", (options + ":quarantine_size_mb=0").c_str(), 1);
  constexpr std::size_t kSize = 64 * 1024 * 1024;
  EXPECT_EXIT(
      {
        ScriptedStream stream;
        stream.reads.push_back({header(kSize), {}});
        for (std::size_t at = 0; at < kSize; at += PAYLOAD_CHUNK_SIZE)
          stream.reads.push_back({Bytes(std::min(PAYLOAD_CHUNK_SIZE, kSize - at), 0x5A), {}});
        const std::uint64_t before = resident_bytes("VmRSS");
        const auto payload = run_to_completion(receive_frame(stream));
        const std::uint64_t growth = resident_bytes("VmHWM") - before;
        std::fprintf(stderr, "resident memory grew by %llu bytes",
                     static_cast<unsigned long long>(growth));
        std::exit(payload && payload->size() == kSize && growth < kSize * 3 / 2 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  if (inherited)
    setenv("ASAN_OPTIONS", options.c_str(), 1);
  else
    unsetenv("ASAN_OPTIONS");
}

}  // namespace
}  // namespace kelvo_lib

#include "kelvo_lib/src/network/protocol/frame.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "kelvo_lib/src/network/coroutine_test_support.hpp"
#include "kelvo_lib/src/network/protocol/frame_test_support.hpp"
#include "platform/os/freed_memory.hpp"
#include "platform/os/resident_memory_posix_test_support.hpp"

#include <gtest/gtest.h>

namespace kelvo_lib {
namespace {

using platform::os::testing::resident_bytes;
using testing::Bytes;
using testing::header;
using testing::run_to_completion;

// A stream that sends one frame of `size` bytes, made as they are read: unlike a scripted
// stream, it holds no memory that the receiver could take over once it is read.
class MadeFrameStream final : public platform::net::ByteStream {
 public:
  explicit MadeFrameStream(std::size_t size) : header_(header(size)), remaining_(size) {}

  asio::awaitable<std::size_t> read_some(std::span<std::uint8_t> buffer,
                                         std::error_code& error) override {
    error.clear();
    if (!header_.empty()) {
      const std::size_t n = std::min(buffer.size(), header_.size());
      std::copy_n(header_.begin(), n, buffer.begin());
      header_.erase(header_.begin(), header_.begin() + static_cast<std::ptrdiff_t>(n));
      co_return n;
    }
    const std::size_t n = std::min(buffer.size(), remaining_);
    std::fill_n(buffer.begin(), n, std::uint8_t{0x5A});
    remaining_ -= n;
    co_return n;
  }

  asio::awaitable<std::size_t> write_some(std::span<const std::uint8_t>,
                                          std::error_code& error) override {
    error = std::make_error_code(std::errc::not_supported);
    co_return 0;
  }

  asio::awaitable<std::error_code> flush() override { co_return std::error_code{}; }

 private:
  Bytes header_;
  std::size_t remaining_;
};

// AddressSanitizer's allocator stands in for the C library's, whose setting it ignores, and keeps
// a shadow of what the program writes; the optimised build without it (make check-release) runs
// this test with the allocator that kelvo sets up.
#if defined(__SANITIZE_ADDRESS__)
constexpr std::size_t kSanitizerShare = 32 * 1024 * 1024;
#else
constexpr std::size_t kSanitizerShare = 0;
#endif

TEST(NetworkFrame, ALargeReceivedFrameCostsItsSizeWhileFreedMemoryIsKept) {
  // Under AddressSanitizer freed memory waits in a quarantine and stays resident, so the frame is
  // received in a fresh run of this test program that has none. Without the sanitizer, the
  // allocator keeps freed memory as kelvo has it keep it.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const char* const inherited = std::getenv("ASAN_OPTIONS");
  const std::string options = inherited ? inherited : "";
  setenv("ASAN_OPTIONS", (options + ":quarantine_size_mb=0").c_str(), 1);
  constexpr std::size_t kSize = 64 * 1024 * 1024;
  static_assert(kSize > platform::os::kKeptFreedMemory, "a frame the allocator would keep");
  EXPECT_EXIT(
      {
        platform::os::keep_freed_memory();
        MadeFrameStream stream(kSize);
        const std::uint64_t before = resident_bytes("VmRSS");
        const auto payload = run_to_completion(receive_frame(stream));
        const std::uint64_t growth = resident_bytes("VmHWM") - before;
        std::fprintf(stderr, "resident memory grew by %llu bytes",
                     static_cast<unsigned long long>(growth));
        const std::uint64_t bound = kSize + kSize / 8 + kSanitizerShare;
        std::exit(payload && payload->size() == kSize && growth < bound ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  if (inherited)
    setenv("ASAN_OPTIONS", options.c_str(), 1);
  else
    unsetenv("ASAN_OPTIONS");
}

}  // namespace
}  // namespace kelvo_lib

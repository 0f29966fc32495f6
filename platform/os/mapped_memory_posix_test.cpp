#include "platform/os/mapped_memory.hpp"

#include <algorithm>

#include "platform/os/resident_memory_posix_test_support.hpp"

#include <gtest/gtest.h>

namespace platform::os {
namespace {

using testing::resident_bytes;

TEST(OsMappedMemory, ReleasedMemoryIsNoLongerResident) {
  constexpr std::size_t kSize = 64 * 1024 * 1024;
  const std::uint64_t before = resident_bytes("VmRSS");
  {
    MappedMemory memory(kSize);
    std::fill(memory.bytes().begin(), memory.bytes().end(), 0x5A);
    EXPECT_GT(resident_bytes("VmRSS"), before + kSize / 2);
  }
  EXPECT_LT(resident_bytes("VmRSS"), before + kSize / 2);
}

}  // namespace
}  // namespace platform::os

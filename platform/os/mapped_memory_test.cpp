#include "platform/os/mapped_memory.hpp"

#include <algorithm>

#include <gtest/gtest.h>

namespace platform::os {
namespace {

TEST(OsMappedMemory, IsZeroedWritableAndOwnedByOneHolder) {
  MappedMemory memory(3 * 4096 + 5);
  const auto bytes = memory.bytes();
  ASSERT_EQ(bytes.size(), 3u * 4096 + 5);
  EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t byte) { return byte == 0; }));
  std::fill(bytes.begin(), bytes.end(), 0x5A);

  MappedMemory holder(std::move(memory));
  EXPECT_TRUE(memory.bytes().empty());
  EXPECT_EQ(holder.bytes().data(), bytes.data());
  EXPECT_EQ(holder.bytes().back(), 0x5A);
  holder = MappedMemory(16);
  EXPECT_EQ(holder.bytes().size(), 16u);
  EXPECT_TRUE(MappedMemory(0).bytes().empty());
}

}  // namespace
}  // namespace platform::os

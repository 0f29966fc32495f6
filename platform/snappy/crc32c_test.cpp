#include "platform/snappy/crc32c.hpp"

#include <string>

#include <gtest/gtest.h>

namespace platform::snappy {
namespace {

std::string ascending_bytes(int count) {
  std::string bytes;
  for (int i = 0; i < count; ++i)
    bytes.push_back(static_cast<char>(i));
  return bytes;
}

TEST(SnappyCrc32c, KnownVectors) {
  struct Case {
    std::string data;
    std::uint32_t crc;
  };
  const Case cases[] = {
      {"", 0x00000000u},
      {"123456789", 0xe3069283u},
      {std::string(32, '\0'), 0x8a9136aau},
      {std::string(32, '\xff'), 0x62a8ab43u},
      {ascending_bytes(32), 0x46dd794eu},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(crc32c(c.data), c.crc) << "length " << c.data.size();
  }
}

// Every split point runs the eight-byte path and the byte tail over different alignments.
TEST(SnappyCrc32c, ContinuesAcrossAnySplit) {
  const std::string data = "The checksum over a whole stream equals the one continued in parts.";
  const std::uint32_t whole = crc32c(data);
  for (std::size_t split = 0; split <= data.size(); ++split) {
    const std::string_view view(data);
    EXPECT_EQ(crc32c(view.substr(split), crc32c(view.substr(0, split))), whole) << split;
  }
}

}  // namespace
}  // namespace platform::snappy

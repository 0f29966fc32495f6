#include "kelvo_lib/src/cbor/sequence.hpp"

#include <fmt/format.h>

#include "kelvo_lib/src/cbor/cbor_test_support.hpp"
#include "kelvo_lib/src/cbor/integer.hpp"

#include <gtest/gtest.h>

namespace kelvo_lib::cbor {
namespace {

using testing::kEarlyEnd;

Decoded<std::vector<std::uint64_t>> read_ids(Reader& reader) {
  return read_sequence<std::uint64_t>(
      reader, read_u64, [](std::uint8_t byte) -> Decoded<std::uint64_t> { return byte; });
}

// A list whose elements cannot come from a byte.
Decoded<std::vector<std::uint64_t>> read_records(Reader& reader) {
  return read_sequence<std::uint64_t>(
      reader, read_u64, [](std::uint8_t byte) -> Decoded<std::uint64_t> {
        return platform::Unexpected{
            invalid_type(fmt::format("integer `{}`", byte), "struct Thing")};
      });
}

TEST(CborSequence, ArraysOrByteStringsOfElements) {
  const struct {
    const char* hex;
    std::string expected;
  } cases[] = {
      {"82 01 02", "[1, 2]"},
      {"9f 01 18 ff ff", "[1, 255]"},
      {"c1 80", "[]"},
      {"42 01ff", "[1, 255]"},
      {"5f 41 01 41 02 ff", "[1, 2]"},
      {"40", "[]"},
      {"82 01 20", "Semantic(None, \"unexpected negative integer\")"},
      {"61 61", "Semantic(None, \"invalid type: string, expected array\")"},
      {"a0", "Semantic(None, \"invalid type: map, expected array\")"},
      // A huge declared count in a short message reserves little and ends early.
      {"9b ffffffffffffffff 01", kEarlyEnd},
      {"5b ffffffffffffffff 01", kEarlyEnd},
  };
  for (const auto& c : cases)
    EXPECT_EQ(testing::read_hex(c.hex, read_ids), c.expected) << c.hex;
}

TEST(CborSequence, ElementsThatCannotBeBytesRefuseTheFirstByte) {
  EXPECT_EQ(testing::read_hex("40", read_records), "[]");
  EXPECT_EQ(testing::read_hex("42 0708", read_records),
            "Semantic(None, \"invalid type: integer `7`, expected struct Thing\")");
}

TEST(CborSequence, OnlyArraysTakeALevel) {
  for (const char* hex : {"80", "40"}) {
    const auto message = testing::from_hex(hex);
    Reader reader(message, kScratchSize, 0);
    EXPECT_EQ(testing::outcome(read_ids(reader)), hex[0] == '8' ? "RecursionLimitExceeded" : "[]");
  }
}

TEST(CborSequence, ReservationIsCappedAtOneMebibyteAndTheRemainingBytes) {
  const std::vector<std::uint8_t> large(3 * kMaxReserveBytes);
  const Reader reader(large);
  EXPECT_EQ(capped_reserve<std::uint64_t>(reader, ~std::uint64_t{0}), 131072u);
  EXPECT_EQ(capped_reserve<std::uint8_t>(reader, ~std::uint64_t{0}), 1048576u);
  EXPECT_EQ(capped_reserve<std::uint8_t>(reader, 3), 3u);
  const std::vector<std::uint8_t> small(5);
  EXPECT_EQ(capped_reserve<std::uint64_t>(Reader(small), ~std::uint64_t{0}), 5u);
}

TEST(CborSequence, AByteStringHeldWholeTakesExactlyItsRoom) {
  // Room grown step by step would end at 2 MiB and 4 MiB.
  for (const std::size_t length : {kMaxReserveBytes + 1, 3 * kMaxReserveBytes}) {
    std::vector<std::uint8_t> message{0x5a};  // a byte string with a four-byte length
    for (int shift = 24; shift >= 0; shift -= 8)
      message.push_back(static_cast<std::uint8_t>(length >> shift));
    message.resize(message.size() + length, 0x61);
    Reader reader(message);
    const auto bytes = read_sequence<std::uint8_t>(
        reader, read_u8, [](std::uint8_t byte) -> Decoded<std::uint8_t> { return byte; });
    ASSERT_TRUE(bytes) << length;
    EXPECT_EQ(bytes->size(), length);
    EXPECT_EQ(bytes->capacity(), length);
  }
}

}  // namespace
}  // namespace kelvo_lib::cbor

#include "kelvo_lib/src/log/unreadable_bytes.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "kelvo_lib/src/log/log_in_memory_test_support.hpp"

#include <gtest/gtest.h>

namespace kelvo_lib {
namespace {

std::string distinct_bytes(std::size_t size) {
  std::string bytes;
  for (std::size_t i = 0; i < size; ++i)
    bytes += static_cast<char>('0' + i % 64);
  return bytes;
}

TEST(UnreadableBytes, AreBoundedWithinTheirPiecesAndTheRestIsRead) {
  const std::string log_bytes = distinct_bytes(32);
  const struct {
    std::string what;
    std::vector<ByteRange> failing;
    std::uint64_t offset;
    std::size_t length;
    std::size_t grain;
    std::vector<ByteRange> expected;
  } cases[] = {
      {"one byte", {{13, 14}}, 0, 32, 8, {{13, 14}}},
      {"the ends of a piece", {{8, 9}, {15, 16}}, 0, 32, 8, {{8, 16}}},
      {"two bytes of a piece and all between", {{9, 10}, {12, 13}}, 0, 32, 8, {{9, 13}}},
      {"bytes of two pieces", {{3, 4}, {20, 21}}, 0, 32, 8, {{3, 4}, {20, 21}}},
      {"bytes in pieces of one byte", {{9, 10}, {12, 13}}, 0, 32, 1, {{9, 10}, {12, 13}}},
      {"a range across pieces, joined", {{6, 11}}, 0, 32, 8, {{6, 11}}},
      {"everything", {{0, 32}}, 0, 32, 8, {{0, 32}}},
      {"bytes of pieces that the read cuts", {{6, 7}, {25, 26}}, 5, 22, 8, {{6, 7}, {25, 26}}},
      {"bytes beyond the log's end", {}, 16, 24, 8, {{32, 40}}},
      {"bytes beyond the end of a piece", {}, 28, 8, 8, {{32, 36}}},
  };
  for (const auto& c : cases) {
    LogInMemory log(log_bytes);
    for (const ByteRange& range : c.failing)
      log.fail_reads_within(range.begin, range.end);
    std::string buffer(c.length, '?');
    std::vector<ByteRange> unreadable;
    read_around_unreadable_bytes(log, c.offset, buffer, c.grain, unreadable);
    EXPECT_EQ(unreadable, c.expected) << c.what;
    for (std::size_t i = 0; i < buffer.size(); ++i) {
      const std::uint64_t offset = c.offset + i;
      const bool lost = std::any_of(unreadable.begin(), unreadable.end(), [&](ByteRange range) {
        return range.begin <= offset && offset < range.end;
      });
      if (!lost) {
        EXPECT_EQ(buffer[i], log_bytes[offset]) << c.what << ": the byte at " << offset;
      }
    }
  }
}

TEST(UnreadableBytes, AReadThatFailsOnceLosesNothing) {
  const std::string log_bytes = distinct_bytes(64);
  for (std::size_t grain : {1, 8, 64}) {
    for (std::size_t failing = 1; failing <= 2; ++failing) {
      LogInMemory log(log_bytes);
      log.fail_read(failing);
      std::string buffer(log_bytes.size(), '?');
      std::vector<ByteRange> unreadable;
      read_around_unreadable_bytes(log, 0, buffer, grain, unreadable);
      EXPECT_TRUE(unreadable.empty()) << "grain " << grain << ", read " << failing << " failed";
      EXPECT_EQ(buffer, log_bytes) << "grain " << grain << ", read " << failing << " failed";
    }
  }
}

TEST(UnreadableBytes, CostAFewReadsForEachPieceThatHoldsThem) {
  const std::string log_bytes = distinct_bytes(64 * 1024);
  const struct {
    std::string what;
    ByteRange failing;
    std::size_t most_reads;
  } cases[] = {
      // Halving a block of 16 pieces down to one takes 8 reads, and 12 each way find the bytes
      // of a piece, ever longer then halved.
      {"one byte", {5000, 5001}, 1 + 8 + 2 * 2 * 12},
      // Each piece costs its share of the halving and one read from either end.
      {"every byte", {0, 64 * 1024}, 1 + 30 + 16 * 2},
  };
  for (const auto& c : cases) {
    LogInMemory log(log_bytes);
    log.fail_reads_within(c.failing.begin, c.failing.end);
    std::string buffer(log_bytes.size(), '?');
    std::vector<ByteRange> unreadable;
    read_around_unreadable_bytes(log, 0, buffer, 4096, unreadable);
    EXPECT_EQ(unreadable, std::vector<ByteRange>{c.failing}) << c.what;
    EXPECT_LE(log.reads(), c.most_reads) << c.what;
  }
}

}  // namespace
}  // namespace kelvo_lib

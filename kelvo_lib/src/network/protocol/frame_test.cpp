#include "kelvo_lib/src/network/protocol/frame.hpp"

#include <asio/io_context.hpp>
#include <asio/read.hpp>
#include <asio/write.hpp>
#include <deque>
#include <string>

#include "kelvo_lib/src/network/coroutine_test_support.hpp"
#include "kelvo_lib/src/network/protocol/frame_test_support.hpp"
#include "kelvo_lib/src/network/protocol/loopback_pair_test_support.hpp"
#include "platform/log/event.hpp"
#include "platform/net/asio_byte_stream.hpp"
#include "platform/os/platform_test_support.hpp"

#include <gtest/gtest.h>

namespace kelvo_lib {
namespace {

using platform::log::CaptureSink;
using platform::log::Level;
using platform::log::ScopedSink;
using testing::Bytes;
using testing::concat;
using testing::header;
using testing::run_to_completion;
using testing::ScriptedStream;

// Both ends of a TCP connection on the loopback address.
struct SocketPair {
  asio::io_context io;
  asio::ip::tcp::socket ours{io};
  asio::ip::tcp::socket theirs{io};
  SocketPair() { testing::connect_loopback_pair(ours, theirs); }
};

TEST(NetworkFrame, SendWritesHeaderThenPayloadOverASocket) {
  SocketPair pair;
  platform::net::AsioByteStream stream(pair.ours);
  const Bytes payload(300, 0xAB);
  ASSERT_TRUE(run_to_completion(pair.io, send_frame(payload, stream)));
  pair.ours.close();

  Bytes received(8 + 300);
  asio::read(pair.theirs, asio::buffer(received));
  EXPECT_EQ(Bytes(received.begin(), received.begin() + 8), (Bytes{0, 0, 0, 0, 0, 0, 0x01, 0x2C}));
  EXPECT_EQ(Bytes(received.begin() + 8, received.end()), payload);
}

TEST(NetworkFrame, ReceiveReadsExactlyOneFrameOverASocket) {
  SocketPair pair;
  const Bytes payload{1, 2, 3};
  asio::write(pair.theirs, asio::buffer(concat(concat(header(3), payload), header(0))));
  platform::net::AsioByteStream stream(pair.ours);
  EXPECT_EQ(*run_to_completion(pair.io, receive_frame(stream)), payload);
  EXPECT_EQ(*run_to_completion(pair.io, receive_frame(stream)), Bytes{});
}

TEST(NetworkFrame, PayloadIsWrittenInChunksOf1280) {
  const std::vector<std::pair<std::size_t, std::vector<std::size_t>>> cases{
      {0, {8}},
      {1280, {8, 1280}},
      {1281, {8, 1280, 1}},
      {3000, {8, 1280, 1280, 440}},
  };
  for (const auto& [size, expected] : cases) {
    ScriptedStream stream;
    ASSERT_TRUE(run_to_completion(send_frame(Bytes(size, 7), stream)));
    EXPECT_EQ(stream.write_sizes, expected) << size;
  }
}

TEST(NetworkFrame, WriteTakingNothingFailsWithWriteZero) {
  ScriptedStream stream;
  stream.write_limit = 0;
  const auto result = run_to_completion(send_frame(Bytes{1}, stream));
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().message(), "I/O error while sending request size header:\nwrite zero");
}

TEST(NetworkFrame, ReceiveFailures) {
  using platform::IoError;
  using platform::os::testing::kConnectionReset;
  struct Case {
    std::string name;
    std::deque<ScriptedStream::Read> reads;
    std::string message;
  };
  const std::vector<Case> cases{
      {"eof after 3 header bytes",
       {{{0, 0, 0}, {}}},
       "I/O error while reading request size header:\nearly eof"},
      {"payload cut short",
       {{concat(header(10), Bytes{1, 2, 3}), {}}},
       "Connection went away while receiving payload."},
      {"read error in payload",
       {{header(10), {}}, {{}, std::error_code(kConnectionReset, std::system_category())}},
       "I/O error while reading next chunk:\n" + IoError::from_os(kConnectionReset).message()},
  };
  for (const auto& c : cases) {
    ScriptedStream stream;
    stream.reads = c.reads;
    const auto result = run_to_completion(receive_frame(stream));
    ASSERT_FALSE(result) << c.name;
    EXPECT_EQ(result.error().message(), c.message) << c.name;
  }
}

TEST(NetworkFrame, HeaderReadRetriesInterruptedReadsButPayloadReadDoesNot) {
  const auto interrupted = std::make_error_code(std::errc::interrupted);
  ScriptedStream header_stream;
  header_stream.reads = {{{}, interrupted}, {concat(header(1), Bytes{9}), {}}};
  EXPECT_EQ(*run_to_completion(receive_frame(header_stream)), Bytes{9});

  ScriptedStream payload_stream;
  payload_stream.reads = {{header(1), {}}, {{}, interrupted}};
  const auto result = run_to_completion(receive_frame(payload_stream));
  ASSERT_FALSE(result);
  EXPECT_NE(result.error().as<LibraryError::Io>(), nullptr);
}

TEST(NetworkFrame, PayloadArrivingInSmallPiecesIsAssembled) {
  ScriptedStream stream;
  Bytes payload(5000);
  for (std::size_t i = 0; i < payload.size(); ++i)
    payload[i] = static_cast<std::uint8_t>(i);
  stream.reads.push_back({header(payload.size()), {}});
  for (std::size_t offset = 0; offset < payload.size(); offset += 333) {
    const auto end = std::min(payload.size(), offset + 333);
    stream.reads.push_back({Bytes(payload.begin() + static_cast<std::ptrdiff_t>(offset),
                                  payload.begin() + static_cast<std::ptrdiff_t>(end)),
                            {}});
  }
  EXPECT_EQ(*run_to_completion(receive_frame(stream)), payload);
}

TEST(NetworkFrame, PayloadsLargerThanTheReserveStepAreAssembledInOrder) {
  ScriptedStream stream;
  Bytes payload(MAX_RESERVE_AHEAD * 2 + 17);
  for (std::size_t i = 0; i < payload.size(); ++i)
    payload[i] = static_cast<std::uint8_t>(i * 31);
  stream.reads = {{concat(header(payload.size()), payload), {}}};
  EXPECT_EQ(*run_to_completion(receive_frame(stream)), payload);
}

TEST(NetworkFrame, ReceivingIntoABufferFillsItsMemoryFirstAndGrowsItInOrder) {
  Bytes large(MAX_RESERVE_AHEAD * 2 + 17);
  for (std::size_t i = 0; i < large.size(); ++i)
    large[i] = static_cast<std::uint8_t>(i * 7);
  const Bytes small{1, 2, 3};
  ScriptedStream stream;
  stream.reads = {{concat(header(large.size()), large), {}},
                  {concat(header(small.size()), small), {}},
                  {concat(header(large.size()), large), {}}};
  Bytes payload;
  ASSERT_TRUE(run_to_completion(receive_frame_into(stream, payload)));
  EXPECT_EQ(payload, large);
  const std::uint8_t* const memory = payload.data();
  ASSERT_TRUE(run_to_completion(receive_frame_into(stream, payload)));
  EXPECT_EQ(payload, small);
  ASSERT_TRUE(run_to_completion(receive_frame_into(stream, payload)));
  EXPECT_EQ(payload, large);
  EXPECT_EQ(payload.data(), memory);
}

TEST(NetworkFrame, MaximumSizeIsInclusive) {
  auto sink = std::make_shared<CaptureSink>();
  ScopedSink scoped(sink);

  ScriptedStream fits;
  fits.reads = {{concat(header(1024), Bytes(1024)), {}}};
  EXPECT_TRUE(run_to_completion(receive_frame_with_max_size(fits, 1024)));

  ScriptedStream too_big;
  too_big.reads = {{header(1025), {}}};
  const auto result = run_to_completion(receive_frame_with_max_size(too_big, 1024));
  ASSERT_FALSE(result);
  const auto* error = result.error().as<LibraryError::MessageTooBig>();
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->requested, 1025u);
  EXPECT_EQ(error->allowed, 1024u);
  ASSERT_EQ(sink->events().size(), 1u);
  EXPECT_EQ(sink->events()[0].level, Level::Error);
  EXPECT_EQ(sink->events()[0].message,
            "Client requested message size of 1025, but only 1024 is allowed.");
}

TEST(NetworkFrame, LargeAnnouncementWarnsAboveTwentyMebibytes) {
  for (const std::uint64_t length : {LARGE_PAYLOAD_THRESHOLD, LARGE_PAYLOAD_THRESHOLD + 1}) {
    auto sink = std::make_shared<CaptureSink>();
    ScopedSink scoped(sink);
    ScriptedStream stream;
    stream.reads = {{header(length), {}}};
    EXPECT_FALSE(run_to_completion(receive_frame(stream)));
    const bool warned = !sink->events().empty();
    EXPECT_EQ(warned, length > LARGE_PAYLOAD_THRESHOLD);
    if (warned) {
      EXPECT_EQ(sink->events()[0].level, Level::Warn);
      EXPECT_EQ(sink->events()[0].target, PROTOCOL_TARGET);
      EXPECT_EQ(sink->events()[0].message, "Client is sending a large payload: 20971521 bytes.");
    }
  }
}

TEST(NetworkFrame, HugeAnnouncementFollowedByCloseFailsWithoutReservingIt) {
  // Under AddressSanitizer a reservation of 2^63 bytes would abort the test.
  ScriptedStream stream;
  stream.reads = {{concat(header(std::uint64_t{1} << 63), Bytes{1, 2}), {}}};
  const auto result = run_to_completion(receive_frame(stream));
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().message(), "Connection went away while receiving payload.");
}

}  // namespace
}  // namespace kelvo_lib

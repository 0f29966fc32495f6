#include "platform/snappy/frame_decoder.hpp"

#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <snappy.h>
#include <sstream>
#include <vector>

#include "platform/snappy/crc32c.hpp"

#include <gtest/gtest.h>

namespace platform::snappy {
namespace {

// The plain data of the fixtures, built from the same recipes as testdata/make_fixtures.py.
const std::string kSmall = "small text, with ünïcode and a line end\n";

std::string text_lines(std::size_t size) {
  std::string text;
  for (int i = 0; text.size() < size; ++i) {
    text += fmt::format("line {}: task output that repeats with a counter\n", i);
  }
  text.resize(size);
  return text;
}

std::string xorshift_bytes(std::size_t size) {
  std::uint32_t x = 2463534242u;
  std::string bytes;
  for (std::size_t i = 0; i < size; ++i) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    bytes.push_back(static_cast<char>(x & 0xffu));
  }
  return bytes;
}

std::string read_fixture(const std::string& name) {
  const char* root = std::getenv("KELVO_SOURCE_DIR");
  const std::filesystem::path dir =
      root ? std::filesystem::path(root) / "platform/snappy/testdata"
           : std::filesystem::path(__FILE__).parent_path() / "testdata";
  std::ifstream in(dir / name, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

// Hand-made chunks for streams that no sound encoder writes.
std::string chunk(unsigned char type, std::string_view body) {
  std::string out{static_cast<char>(type)};
  for (int shift = 0; shift < 24; shift += 8)
    out.push_back(static_cast<char>(body.size() >> shift));
  out.append(body);
  return out;
}

std::string checksum_of(std::string_view data) {
  const std::uint32_t masked = mask_checksum(crc32c(data));
  std::string out;
  for (int shift = 0; shift < 32; shift += 8)
    out.push_back(static_cast<char>(masked >> shift));
  return out;
}

std::string compressed_chunk(std::string_view data) {
  std::string block;
  ::snappy::Compress(data.data(), data.size(), &block);
  return chunk(0x00, checksum_of(data).append(block));
}

std::string stored_chunk(std::string_view data) {
  return chunk(0x01, checksum_of(data).append(data));
}

const std::string kIdentifier = chunk(0xff, "sNaPpY");

TEST(SnappyFrameDecoder, DecodesStreamsOfAnIndependentEncoder) {
  struct Case {
    std::string fixture;
    std::string plain;
  };
  const Case cases[] = {
      {"empty.sz", ""},
      {"small.sz", kSmall},
      {"text_1mib.sz", text_lines(1 << 20)},
      {"random.sz", xorshift_bytes(150000)},
      {"interleaved.sz", kSmall},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fixture);
    const std::string stream = read_fixture(c.fixture);
    ASSERT_FALSE(stream.empty());

    auto whole = decode_frames(stream);
    ASSERT_TRUE(whole) << whole.error().message();
    EXPECT_EQ(*whole, c.plain);

    std::string joined;
    auto streamed = decode_frames(stream, [&](std::string_view piece) -> Expected<void, IoError> {
      EXPECT_LE(piece.size(), kMaxChunkDataSize);
      joined.append(piece);
      return {};
    });
    ASSERT_TRUE(streamed) << streamed.error().message();
    EXPECT_EQ(joined, c.plain);
  }
}

TEST(SnappyFrameDecoder, EmptyInputDecodesToNothing) {
  auto decoded = decode_frames("");
  ASSERT_TRUE(decoded);
  EXPECT_EQ(*decoded, "");
}

TEST(SnappyFrameDecoder, RefusesFaultyStreams) {
  const std::string data = "some task output\n";
  std::string bad_checksum = kIdentifier + stored_chunk(data);
  bad_checksum[kIdentifier.size() + 4] ^= 0x01;
  std::string flipped_data = kIdentifier + compressed_chunk(text_lines(3000));
  flipped_data.back() ^= 0x20;
  const std::string valid = kIdentifier + compressed_chunk(data);

  struct Case {
    std::string name;
    std::string stream;
    std::string message;
  };
  const Case cases[] = {
      {"bad checksum", bad_checksum,
       fmt::format("checksum mismatch in chunk at offset 10: stored {:#010x}, computed {:#010x}",
                   mask_checksum(crc32c(data)) ^ 0x01u, mask_checksum(crc32c(data)))},
      {"data changed under its checksum", flipped_data, "checksum mismatch in chunk at offset 10"},
      {"missing stream identifier", stored_chunk(data),
       "missing stream identifier: the stream starts with a chunk of type 0x01"},
      {"skippable chunk before the identifier", chunk(0x80, "x") + valid,
       "missing stream identifier: the stream starts with a chunk of type 0x80"},
      {"malformed stream identifier", chunk(0xff, "sNaPpX"),
       "malformed stream identifier at offset 0"},
      {"lowest unskippable reserved type", kIdentifier + chunk(0x02, "x"),
       "unskippable reserved chunk of type 0x02 at offset 10"},
      {"highest unskippable reserved type", valid + chunk(0x7f, ""),
       fmt::format("unskippable reserved chunk of type 0x7f at offset {}", valid.size())},
      {"truncated chunk", valid.substr(0, valid.size() - 1),
       fmt::format("truncated chunk at offset 10: {} bytes announced, {} present",
                   valid.size() - 14, valid.size() - 15)},
      {"truncated chunk header", valid + std::string("\x00\x01", 2),
       fmt::format("truncated chunk header at offset {}: 2 of 4 bytes present", valid.size())},
      {"stored chunk over the limit", kIdentifier + stored_chunk(std::string(65537, 'a')),
       "chunk at offset 10 holds 65537 bytes of data, more than the limit of 65536"},
      {"compressed chunk over the limit", kIdentifier + compressed_chunk(std::string(65537, 'a')),
       "chunk at offset 10 holds 65537 bytes of data, more than the limit of 65536"},
      {"chunk without room for its checksum", kIdentifier + chunk(0x00, "abc"),
       "chunk at offset 10 is too short to hold its checksum"},
      {"corrupt compressed block", kIdentifier + chunk(0x00, checksum_of("") + "\x05\x00"),
       "corrupt compressed data in chunk at offset 10"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto decoded = decode_frames(c.stream);
    ASSERT_FALSE(decoded);
    EXPECT_EQ(decoded.error().kind(), IoErrorKind::InvalidData);
    EXPECT_EQ(decoded.error().message().substr(0, c.message.size()), c.message);
  }
}

TEST(SnappyFrameDecoder, SinkSeesOnlyVerifiedChunksAndItsErrorEndsDecoding) {
  std::string corrupted_second = kIdentifier + stored_chunk("first") + stored_chunk("second");
  corrupted_second.back() = 'X';
  std::vector<std::string> received;
  auto collect = [&](std::string_view piece) -> Expected<void, IoError> {
    received.emplace_back(piece);
    return {};
  };
  ASSERT_FALSE(decode_frames(corrupted_second, collect));
  EXPECT_EQ(received, std::vector<std::string>{"first"});

  received.clear();
  const std::string valid = kIdentifier + stored_chunk("first") + stored_chunk("second");
  auto refusing = [&](std::string_view piece) -> Expected<void, IoError> {
    received.emplace_back(piece);
    return Unexpected{IoError::from_os(EPIPE)};
  };
  auto result = decode_frames(valid, refusing);
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error(), IoError::from_os(EPIPE));
  EXPECT_EQ(received, std::vector<std::string>{"first"});
}

}  // namespace
}  // namespace platform::snappy

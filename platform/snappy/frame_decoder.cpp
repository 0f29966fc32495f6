#include "platform/snappy/frame_decoder.hpp"

#include <cstdint>
#include <fmt/format.h>
#include <snappy.h>

#include "platform/snappy/crc32c.hpp"

namespace platform::snappy {
namespace {

constexpr std::size_t kHeaderSize = 4;
constexpr std::size_t kChecksumSize = 4;
constexpr std::string_view kStreamIdentifier = "sNaPpY";

enum ChunkType : unsigned char {
  kCompressed = 0x00,
  kUncompressed = 0x01,
  kLastUnskippable = 0x7f,
  kStreamIdentifierType = 0xff,
};

std::uint32_t load_le(std::string_view bytes, std::size_t count) {
  std::uint32_t value = 0;
  for (std::size_t i = count; i > 0; --i) {
    value = (value << 8) | static_cast<unsigned char>(bytes[i - 1]);
  }
  return value;
}

template <typename... Args>
Unexpected<IoError> fault(fmt::format_string<Args...> format, Args&&... args) {
  return Unexpected{
      IoError::custom(IoErrorKind::InvalidData, fmt::format(format, std::forward<Args>(args)...))};
}

class Decoder {
 public:
  Decoder(std::string_view stream, const ChunkSink& sink) : stream_(stream), sink_(sink) {}

  Expected<void, IoError> run() {
    while (offset_ < stream_.size()) {
      if (auto step = next_chunk(); !step)
        return step;
    }
    return {};
  }

 private:
  Expected<void, IoError> next_chunk() {
    const std::string_view rest = stream_.substr(offset_);
    if (rest.size() < kHeaderSize) {
      return fault("truncated chunk header at offset {}: {} of {} bytes present", offset_,
                   rest.size(), kHeaderSize);
    }
    const auto type = static_cast<unsigned char>(rest[0]);
    const std::size_t length = load_le(rest.substr(1), 3);
    if (!seen_identifier_ && type != kStreamIdentifierType) {
      return fault("missing stream identifier: the stream starts with a chunk of type {:#04x}",
                   type);
    }
    if (rest.size() - kHeaderSize < length) {
      return fault("truncated chunk at offset {}: {} bytes announced, {} present", offset_, length,
                   rest.size() - kHeaderSize);
    }
    chunk_offset_ = offset_;
    offset_ += kHeaderSize + length;
    const std::string_view body = rest.substr(kHeaderSize, length);

    if (type == kStreamIdentifierType)
      return stream_identifier(body);
    if (type == kCompressed)
      return compressed(body);
    if (type == kUncompressed)
      return uncompressed(body);
    if (type <= kLastUnskippable) {
      return fault("unskippable reserved chunk of type {:#04x} at offset {}", type, chunk_offset_);
    }
    return {};  // padding and reserved skippable chunks carry nothing for us
  }

  Expected<void, IoError> stream_identifier(std::string_view body) {
    if (body != kStreamIdentifier) {
      return fault("malformed stream identifier at offset {}", chunk_offset_);
    }
    seen_identifier_ = true;
    return {};
  }

  Expected<void, IoError> compressed(std::string_view body) {
    if (body.size() < kChecksumSize)
      return too_short_for_checksum();
    const std::string_view block = body.substr(kChecksumSize);
    std::size_t decoded_size = 0;
    if (!::snappy::GetUncompressedLength(block.data(), block.size(), &decoded_size)) {
      return corrupt_block();
    }
    if (decoded_size > kMaxChunkDataSize)
      return oversize(decoded_size);
    buffer_.resize(decoded_size);
    if (!::snappy::RawUncompress(block.data(), block.size(), buffer_.data())) {
      return corrupt_block();
    }
    return deliver(load_le(body, kChecksumSize), buffer_);
  }

  Expected<void, IoError> uncompressed(std::string_view body) {
    if (body.size() < kChecksumSize)
      return too_short_for_checksum();
    const std::string_view data = body.substr(kChecksumSize);
    if (data.size() > kMaxChunkDataSize)
      return oversize(data.size());
    return deliver(load_le(body, kChecksumSize), data);
  }

  Expected<void, IoError> deliver(std::uint32_t stored_checksum, std::string_view data) {
    const std::uint32_t actual = mask_checksum(crc32c(data));
    if (actual != stored_checksum) {
      return fault("checksum mismatch in chunk at offset {}: stored {:#010x}, computed {:#010x}",
                   chunk_offset_, stored_checksum, actual);
    }
    return sink_(data);
  }

  Unexpected<IoError> too_short_for_checksum() const {
    return fault("chunk at offset {} is too short to hold its checksum", chunk_offset_);
  }
  Unexpected<IoError> corrupt_block() const {
    return fault("corrupt compressed data in chunk at offset {}", chunk_offset_);
  }
  Unexpected<IoError> oversize(std::size_t size) const {
    return fault("chunk at offset {} holds {} bytes of data, more than the limit of {}",
                 chunk_offset_, size, kMaxChunkDataSize);
  }

  std::string_view stream_;
  const ChunkSink& sink_;
  std::size_t offset_ = 0;
  std::size_t chunk_offset_ = 0;
  bool seen_identifier_ = false;
  std::string buffer_;
};

}  // namespace

Expected<void, IoError> decode_frames(std::string_view stream, const ChunkSink& sink) {
  return Decoder(stream, sink).run();
}

Expected<std::string, IoError> decode_frames(std::string_view stream) {
  std::string decoded;
  auto result = decode_frames(stream, [&decoded](std::string_view data) -> Expected<void, IoError> {
    decoded.append(data);
    return {};
  });
  if (!result)
    return Unexpected{std::move(result).error()};
  return decoded;
}

}  // namespace platform::snappy

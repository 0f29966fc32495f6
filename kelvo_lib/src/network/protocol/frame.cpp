#include "kelvo_lib/src/network/protocol/frame.hpp"

#include <algorithm>
#include <array>
#include <memory>
#include <new>

#include "platform/log/event.hpp"
#include "platform/os/freed_memory.hpp"
#include "platform/os/mapped_memory.hpp"

namespace kelvo_lib {
namespace {

using platform::IoError;
using platform::IoErrorKind;
using platform::net::ByteStream;

// Writes the whole buffer; interrupted writes are repeated.
asio::awaitable<std::optional<IoError>> write_all(ByteStream& stream,
                                                  std::span<const std::uint8_t> data) {
  while (!data.empty()) {
    std::error_code error;
    const std::size_t written = co_await stream.write_some(data, error);
    if (error == std::errc::interrupted)
      continue;
    if (error)
      co_return IoError::from_error_code(error);
    if (written == 0)
      co_return IoError::custom(IoErrorKind::WriteZero, "write zero");
    data = data.subspan(written);
  }
  co_return std::nullopt;
}

// Fills the whole buffer; interrupted reads are repeated, an early end is "early eof".
asio::awaitable<std::optional<IoError>> read_exact(ByteStream& stream,
                                                   std::span<std::uint8_t> buffer) {
  while (!buffer.empty()) {
    std::error_code error;
    const std::size_t read = co_await stream.read_some(buffer, error);
    if (error == std::errc::interrupted)
      continue;
    if (error)
      co_return IoError::from_error_code(error);
    if (read == 0)
      co_return IoError::custom(IoErrorKind::UnexpectedEof, "early eof");
    buffer = buffer.subspan(read);
  }
  co_return std::nullopt;
}

// The payload as it arrives: first in the memory that `payload` already holds, then in blocks of
// at most MAX_RESERVE_AHEAD bytes, so that memory is only taken for bytes the peer has actually
// started to send. Once all has arrived, each block is freed as soon as it is copied. The blocks
// of a frame within kKeptFreedMemory come from the allocator, which keeps them for what the
// decode of the payload allocates next; those of a larger frame come from the system, which takes
// them back at once, so that a large frame costs no more than its size.
class PayloadBuffer {
 public:
  PayloadBuffer(std::uint64_t length, std::vector<std::uint8_t>& payload)
      : length_(length), payload_(payload) {
    payload_.clear();
    if (payload_.capacity() == 0)
      payload_.reserve(next_block_size());
  }

  std::uint64_t received() const { return received_; }

  // Room for the next `size` bytes at most.
  std::span<std::uint8_t> prepare(std::size_t size) {
    if (blocks_.empty() && payload_.size() < payload_.capacity()) {
      const std::size_t start = payload_.size();
      size = std::min(size, payload_.capacity() - start);
      payload_.resize(start + size);
      return {payload_.data() + start, size};
    }
    if (blocks_.empty() || blocks_.back().filled == blocks_.back().bytes.size())
      blocks_.push_back(next_block());
    const Block& block = blocks_.back();
    return block.bytes.subspan(block.filled, std::min(size, block.bytes.size() - block.filled));
  }

  // Keeps `size` bytes of the last prepared room.
  void commit(std::size_t prepared, std::size_t size) {
    if (blocks_.empty())
      payload_.resize(payload_.size() - prepared + size);
    else
      blocks_.back().filled += size;
    received_ += size;
  }

  // Moves what arrived in blocks after the bytes in `payload`.
  void finish() {
    if (blocks_.empty())
      return;
    payload_.reserve(static_cast<std::size_t>(received_));
    for (auto& block : blocks_) {
      const auto bytes = block.bytes.first(block.filled);
      payload_.insert(payload_.end(), bytes.begin(), bytes.end());
      block = Block{};
    }
  }

 private:
  struct Block {
    // One of the two holds the memory.
    std::unique_ptr<std::uint8_t[]> allocated;
    platform::os::MappedMemory mapped;
    std::span<std::uint8_t> bytes;
    std::size_t filled = 0;
  };

  std::size_t next_block_size() const {
    return static_cast<std::size_t>(
        std::min<std::uint64_t>(length_ - received_, MAX_RESERVE_AHEAD));
  }

  Block next_block() const {
    const std::size_t size = next_block_size();
    Block block;
    if (length_ <= platform::os::kKeptFreedMemory) {
      block.allocated = std::make_unique_for_overwrite<std::uint8_t[]>(size);
      block.bytes = {block.allocated.get(), size};
    } else {
      block.mapped = platform::os::MappedMemory(size);
      block.bytes = block.mapped.bytes();
    }
    return block;
  }

  std::uint64_t length_;
  std::uint64_t received_ = 0;
  std::vector<std::uint8_t>& payload_;
  std::vector<Block> blocks_;
};

LibraryError out_of_memory() {
  return LibraryError::Io{"reading next chunk",
                          IoError::custom(IoErrorKind::OutOfMemory, "memory allocation failed")};
}

asio::awaitable<Result<void>> read_payload(ByteStream& stream, std::uint64_t length,
                                           std::vector<std::uint8_t>& payload) {
  PayloadBuffer buffer(length, payload);
  while (buffer.received() < length) {
    const auto missing = static_cast<std::size_t>(
        std::min<std::uint64_t>(PAYLOAD_CHUNK_SIZE, length - buffer.received()));
    const std::span<std::uint8_t> chunk = buffer.prepare(missing);
    std::error_code error;
    const std::size_t read = co_await stream.read_some(chunk, error);
    if (error) {
      co_return platform::Unexpected{
          LibraryError::Io{"reading next chunk", IoError::from_error_code(error)}};
    }
    if (read == 0) {
      co_return platform::Unexpected{
          LibraryError::Connection{"Connection went away while receiving payload."}};
    }
    buffer.commit(chunk.size(), read);
  }
  buffer.finish();
  co_return Result<void>{};
}

}  // namespace

asio::awaitable<Result<void>> send_frame(std::span<const std::uint8_t> payload,
                                         ByteStream& stream) {
  std::array<std::uint8_t, FRAME_HEADER_SIZE> header{};
  const std::uint64_t length = payload.size();
  for (std::size_t i = 0; i < FRAME_HEADER_SIZE; ++i) {
    header[i] = static_cast<std::uint8_t>(length >> (8 * (FRAME_HEADER_SIZE - 1 - i)));
  }
  if (auto error = co_await write_all(stream, header)) {
    co_return platform::Unexpected{LibraryError::Io{"sending request size header", *error}};
  }
  for (std::size_t offset = 0; offset < payload.size(); offset += PAYLOAD_CHUNK_SIZE) {
    const auto chunk =
        payload.subspan(offset, std::min(PAYLOAD_CHUNK_SIZE, payload.size() - offset));
    if (auto error = co_await write_all(stream, chunk)) {
      co_return platform::Unexpected{LibraryError::Io{"sending payload chunk", *error}};
    }
  }
  if (const std::error_code error = co_await stream.flush()) {
    co_return platform::Unexpected{LibraryError::from_io(IoError::from_error_code(error))};
  }
  co_return Result<void>{};
}

asio::awaitable<Result<std::vector<std::uint8_t>>> receive_frame(ByteStream& stream) {
  co_return co_await receive_frame_with_max_size(stream, std::nullopt);
}

asio::awaitable<Result<std::vector<std::uint8_t>>> receive_frame_with_max_size(
    ByteStream& stream, std::optional<std::uint64_t> max_size) {
  std::vector<std::uint8_t> payload;
  auto receiving = receive_frame_into(stream, payload, max_size);
  if (auto received = co_await std::move(receiving); !received)
    co_return platform::Unexpected{std::move(received).error()};
  co_return payload;
}

asio::awaitable<Result<void>> receive_frame_into(ByteStream& stream,
                                                 std::vector<std::uint8_t>& payload,
                                                 std::optional<std::uint64_t> max_size) {
  std::array<std::uint8_t, FRAME_HEADER_SIZE> header{};
  if (auto error = co_await read_exact(stream, header)) {
    co_return platform::Unexpected{LibraryError::Io{"reading request size header", *error}};
  }
  std::uint64_t length = 0;
  for (const std::uint8_t byte : header)
    length = (length << 8) | byte;

  if (max_size && length > *max_size) {
    KELVO_ERROR(PROTOCOL_TARGET, "Client requested message size of {}, but only {} is allowed.",
                length, *max_size);
    co_return platform::Unexpected{LibraryError::MessageTooBig{length, *max_size}};
  }
  if (length > LARGE_PAYLOAD_THRESHOLD) {
    KELVO_WARN(PROTOCOL_TARGET, "Client is sending a large payload: {} bytes.", length);
  }

  try {
    co_return co_await read_payload(stream, length, payload);
  } catch (const std::bad_alloc&) {
    co_return platform::Unexpected{out_of_memory()};
  }
}

}  // namespace kelvo_lib

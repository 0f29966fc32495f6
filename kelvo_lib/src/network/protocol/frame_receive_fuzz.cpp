// Frames received from bytes that the peer sends in pieces of any size, one payload buffer
// reused from frame to frame, against a direct reading of the frame format: an 8-byte big-endian
// length, then that many bytes. A declared length may be huge while the bytes are few.
//
// Input: the size of the pieces the stream hands out, the largest frame allowed (none when the
// byte's top bit is clear), then the bytes sent.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

#include "kelvo_lib/src/network/coroutine_test_support.hpp"
#include "kelvo_lib/src/network/protocol/frame.hpp"
#include "kelvo_lib/src/network/protocol/frame_test_support.hpp"

namespace {

using kelvo_lib::testing::Bytes;

// The whole frames that the bytes hold, up to the end or to a frame that is too large.
std::vector<Bytes> expected_frames(const Bytes& sent, std::optional<std::uint64_t> max_size) {
  std::vector<Bytes> frames;
  for (std::size_t at = 0; at < sent.size();) {
    if (sent.size() - at < kelvo_lib::FRAME_HEADER_SIZE)
      break;
    std::uint64_t length = 0;
    for (std::size_t i = 0; i < kelvo_lib::FRAME_HEADER_SIZE; ++i)
      length = length << 8 | sent[at + i];
    at += kelvo_lib::FRAME_HEADER_SIZE;
    if ((max_size && length > *max_size) || length > sent.size() - at)
      break;
    frames.emplace_back(sent.begin() + static_cast<std::ptrdiff_t>(at),
                        sent.begin() + static_cast<std::ptrdiff_t>(at + length));
    at += length;
  }
  return frames;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2)
    return 0;
  // From one byte to a few KiB, beyond the chunks that a payload is read in; small ones likelier.
  const std::size_t piece_size = 1 + std::size_t{data[0]} * data[0] / 16;
  const std::optional<std::uint64_t> max_size =
      data[1] & 0x80 ? std::optional<std::uint64_t>(data[1] & 0x7f) : std::nullopt;
  const Bytes sent(data + 2, data + size);

  kelvo_lib::testing::ScriptedStream stream;
  for (std::size_t at = 0; at < sent.size(); at += piece_size) {
    const auto end =
        sent.begin() + static_cast<std::ptrdiff_t>(std::min(at + piece_size, sent.size()));
    stream.reads.push_back({Bytes(sent.begin() + static_cast<std::ptrdiff_t>(at), end), {}});
  }

  const std::vector<Bytes> expected = expected_frames(sent, max_size);
  asio::io_context io(1);
  Bytes payload;
  for (const Bytes& frame : expected) {
    auto received = kelvo_lib::testing::run_to_completion(
        io, kelvo_lib::receive_frame_into(stream, payload, max_size));
    if (!received || payload != frame)
      std::abort();
  }
  // What follows the last whole frame fails, whether the stream ends or a frame breaks off.
  auto after = kelvo_lib::testing::run_to_completion(
      io, kelvo_lib::receive_frame_into(stream, payload, max_size));
  if (after)
    std::abort();
  return 0;
}

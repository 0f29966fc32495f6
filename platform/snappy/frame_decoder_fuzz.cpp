#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/snappy/frame_decoder.hpp"

// Any input must end in decoded data or an error, never a crash; both entry points must agree.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view stream(reinterpret_cast<const char*>(data), size);
  std::string streamed;
  auto result = platform::snappy::decode_frames(
      stream, [&](std::string_view piece) -> platform::Expected<void, platform::IoError> {
        if (piece.size() > platform::snappy::kMaxChunkDataSize)
          std::abort();
        streamed.append(piece);
        return {};
      });
  auto whole = platform::snappy::decode_frames(stream);
  if (result.has_value() != whole.has_value())
    std::abort();
  if (whole && *whole != streamed)
    std::abort();
  return 0;
}

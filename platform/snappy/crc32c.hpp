#pragma once

// CRC-32C (Castagnoli polynomial, reflected), the checksum of the Snappy frame format.

#include <cstdint>
#include <string_view>

namespace platform::snappy {

// Continues `crc` (the value over the bytes before `data`) over `data`; start with 0.
std::uint32_t crc32c(std::string_view data, std::uint32_t crc = 0);

// Frames store the checksum rotated and offset, so that a checksum over data that itself holds
// checksums does not degenerate.
constexpr std::uint32_t mask_checksum(std::uint32_t crc) {
  return ((crc >> 15) | (crc << 17)) + 0xa282ead8u;
}

}  // namespace platform::snappy

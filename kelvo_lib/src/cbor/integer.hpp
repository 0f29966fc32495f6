#pragma once

// Integers: the two integer major types and big integers (tags 2 and 3), fitted to the type of
// the field that reads them.

#include <cstdint>
#include <string>

#include "kelvo_lib/src/cbor/reader.hpp"

namespace kelvo_lib::cbor {

__extension__ typedef unsigned __int128 Uint128;

// An integer of up to 128 bits of magnitude: `magnitude`, or -1 - `magnitude` when negative.
struct BigInteger {
  bool negative = false;
  Uint128 magnitude = 0;
};

// The decimal text, -340282366920938463463374607431768211456 up to its positive counterpart - 1.
std::string integer_text(const BigInteger& value);
std::string integer_text(Uint128 value);

// Short names of the integer types, as the range messages give them.
inline constexpr const char* kI32Name = "i32";
inline constexpr const char* kU8Name = "u8";
inline constexpr const char* kI128Name = "i128";
inline constexpr const char* kU128Name = "u128";

// The magnitude of a big integer from its big-endian bytes; leading zeros are ignored, more than
// 16 further bytes are "bigint too large".
Decoded<Uint128> big_integer_magnitude(std::string_view bytes);

// Tags other than 2 and 3 are skipped; anything but an integer is refused with "integer".
Decoded<BigInteger> read_integer(Reader& reader);

Decoded<std::uint64_t> fit_u64(const BigInteger& value);
Decoded<std::int64_t> fit_i64(const BigInteger& value);

Decoded<std::uint64_t> read_u64(Reader& reader);
Decoded<std::int32_t> read_i32(Reader& reader);
Decoded<std::uint8_t> read_u8(Reader& reader);

}  // namespace kelvo_lib::cbor

#include "kelvo_lib/src/cbor/integer.hpp"

#include <algorithm>
#include <fmt/format.h>
#include <limits>

#include "kelvo_lib/src/cbor/messages.hpp"
#include "kelvo_lib/src/cbor/string.hpp"

namespace kelvo_lib::cbor {
namespace {

constexpr std::size_t kMaxBigIntegerBytes = 16;

DecodeError too_large() {
  return DecodeError::semantic("integer too large");
}

std::string described(std::int64_t value) {
  return fmt::format("integer `{}`", value);
}

// The bytes of the byte string that follows tag 2 or 3, definite or in chunks.
Decoded<BigInteger> read_big_integer(Reader& reader, bool negative) {
  KELVO_DECODE_ASSIGN(const Header header, reader.pull());
  if (!header.is(Major::Bytes))
    return platform::Unexpected{invalid_type(header, "bytes")};
  KELVO_DECODE_ASSIGN(const std::string bytes, gather_string(reader, header));
  KELVO_DECODE_ASSIGN(const Uint128 magnitude, big_integer_magnitude(bytes));
  return BigInteger{negative, magnitude};
}

}  // namespace

std::string integer_text(Uint128 value) {
  char digits[40];
  std::size_t count = 0;
  do {
    digits[count++] = static_cast<char>('0' + static_cast<int>(value % 10));
    value /= 10;
  } while (value != 0);
  std::reverse(digits, digits + count);
  return std::string(digits, count);
}

std::string integer_text(const BigInteger& value) {
  if (!value.negative)
    return integer_text(value.magnitude);
  if (value.magnitude == std::numeric_limits<Uint128>::max()) {
    return "-340282366920938463463374607431768211456";
  }
  return "-" + integer_text(value.magnitude + 1);
}

Decoded<Uint128> big_integer_magnitude(std::string_view bytes) {
  const std::size_t first = std::min(bytes.find_first_not_of('\0'), bytes.size());
  if (bytes.size() - first > kMaxBigIntegerBytes) {
    return platform::Unexpected{DecodeError::semantic("bigint too large")};
  }
  Uint128 magnitude = 0;
  for (std::size_t i = first; i < bytes.size(); ++i) {
    magnitude = (magnitude << 8) | static_cast<std::uint8_t>(bytes[i]);
  }
  return magnitude;
}

Decoded<BigInteger> read_integer(Reader& reader) {
  while (true) {
    KELVO_DECODE_ASSIGN(const Header header, reader.pull());
    switch (header.major) {
      case Major::Unsigned:
        return BigInteger{false, header.argument};
      case Major::Negative:
        return BigInteger{true, header.argument};
      case Major::Tag:
        if (header.argument == kTagPositiveBigInteger)
          return read_big_integer(reader, false);
        if (header.argument == kTagNegativeBigInteger)
          return read_big_integer(reader, true);
        continue;
      default:
        return platform::Unexpected{invalid_type(header, "integer")};
    }
  }
}

Decoded<std::uint64_t> fit_u64(const BigInteger& value) {
  if (value.negative)
    return platform::Unexpected{DecodeError::semantic("unexpected negative integer")};
  if (value.magnitude > std::numeric_limits<std::uint64_t>::max()) {
    return platform::Unexpected{too_large()};
  }
  return static_cast<std::uint64_t>(value.magnitude);
}

Decoded<std::int64_t> fit_i64(const BigInteger& value) {
  // -1 - n stays in range exactly when n does.
  if (value.magnitude > std::numeric_limits<std::int64_t>::max()) {
    return platform::Unexpected{too_large()};
  }
  const auto magnitude = static_cast<std::int64_t>(value.magnitude);
  return value.negative ? -1 - magnitude : magnitude;
}

Decoded<std::uint64_t> read_u64(Reader& reader) {
  KELVO_DECODE_ASSIGN(const BigInteger value, read_integer(reader));
  return fit_u64(value);
}

Decoded<std::int32_t> read_i32(Reader& reader) {
  KELVO_DECODE_ASSIGN(const BigInteger value, read_integer(reader));
  KELVO_DECODE_ASSIGN(const std::int64_t wide, fit_i64(value));
  if (wide < std::numeric_limits<std::int32_t>::min() ||
      wide > std::numeric_limits<std::int32_t>::max()) {
    return platform::Unexpected{invalid_value(described(wide), kI32Name)};
  }
  return static_cast<std::int32_t>(wide);
}

Decoded<std::uint8_t> read_u8(Reader& reader) {
  KELVO_DECODE_ASSIGN(const std::uint64_t wide, read_u64(reader));
  if (wide > std::numeric_limits<std::uint8_t>::max()) {
    return platform::Unexpected{invalid_value(fmt::format("integer `{}`", wide), kU8Name)};
  }
  return static_cast<std::uint8_t>(wide);
}

}  // namespace kelvo_lib::cbor

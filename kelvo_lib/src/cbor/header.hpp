#pragma once

// The start of one CBOR data item, as the reader pulls it.

#include <cstddef>
#include <cstdint>

namespace kelvo_lib::cbor {

enum class Major : std::uint8_t {
  Unsigned,
  Negative,
  Bytes,
  Text,
  Array,
  Map,
  Tag,
  Simple,
  Float,
  Break,
};

inline constexpr std::uint64_t kSimpleFalse = 20;
inline constexpr std::uint64_t kSimpleTrue = 21;
inline constexpr std::uint64_t kSimpleNull = 22;
inline constexpr std::uint64_t kSimpleUndefined = 23;

inline constexpr std::uint64_t kTagPositiveBigInteger = 2;
inline constexpr std::uint64_t kTagNegativeBigInteger = 3;

struct Header {
  Major major = Major::Unsigned;
  // The integer's n, the length or count, the tag number or the simple value's number.
  std::uint64_t argument = 0;
  // An indefinite-length byte string, text, array or map.
  bool indefinite = false;
  double number = 0;  // of a float
  // Where the header's first byte stands in the message.
  std::size_t offset = 0;

  bool is(Major kind) const { return major == kind; }
  bool is_simple(std::uint64_t value) const { return major == Major::Simple && argument == value; }
  bool is_absent() const { return is_simple(kSimpleNull) || is_simple(kSimpleUndefined); }
  bool is_tag(std::uint64_t tag) const { return major == Major::Tag && argument == tag; }
  bool is_definite(Major kind) const { return major == kind && !indefinite; }
};

}  // namespace kelvo_lib::cbor

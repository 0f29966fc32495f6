#include "kelvo_lib/src/cbor/writer.hpp"

namespace kelvo_lib::cbor {
namespace {

constexpr std::uint8_t kUnsigned = 0;
constexpr std::uint8_t kNegative = 1;
constexpr std::uint8_t kText = 3;
constexpr std::uint8_t kArray = 4;
constexpr std::uint8_t kMap = 5;
constexpr std::uint8_t kFalse = 0xF4;
constexpr std::uint8_t kTrue = 0xF5;
constexpr std::uint8_t kNull = 0xF6;

}  // namespace

void Writer::head(std::uint8_t major_type, std::uint64_t argument) {
  const auto initial = static_cast<std::uint8_t>(major_type << 5);
  if (argument < 24) {
    out_.push_back(static_cast<std::uint8_t>(initial | argument));
    return;
  }
  // Additional information 24 to 27: the argument follows in 1, 2, 4 or 8 bytes.
  int size_code = 3;
  if (argument <= 0xFF) {
    size_code = 0;
  } else if (argument <= 0xFFFF) {
    size_code = 1;
  } else if (argument <= 0xFFFF'FFFF) {
    size_code = 2;
  }
  out_.push_back(static_cast<std::uint8_t>(initial | (24 + size_code)));
  for (int shift = 8 * ((1 << size_code) - 1); shift >= 0; shift -= 8) {
    out_.push_back(static_cast<std::uint8_t>(argument >> shift));
  }
}

void Writer::unsigned_integer(std::uint64_t value) {
  head(kUnsigned, value);
}

void Writer::signed_integer(std::int64_t value) {
  if (value >= 0) {
    head(kUnsigned, static_cast<std::uint64_t>(value));
  } else {
    // -1 - value, computed without overflow for the smallest value.
    head(kNegative, ~static_cast<std::uint64_t>(value));
  }
}

void Writer::boolean(bool value) {
  out_.push_back(value ? kTrue : kFalse);
}

void Writer::null() {
  out_.push_back(kNull);
}

void Writer::text(std::string_view value) {
  head(kText, value.size());
  out_.insert(out_.end(), value.begin(), value.end());
}

void Writer::array_header(std::uint64_t length) {
  head(kArray, length);
}

void Writer::map_header(std::uint64_t length) {
  head(kMap, length);
}

}  // namespace kelvo_lib::cbor

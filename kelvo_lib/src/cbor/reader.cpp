#include "kelvo_lib/src/cbor/reader.hpp"

#include <bit>
#include <cassert>
#include <cmath>
#include <cstring>

#include "platform/text/utf8.hpp"

namespace kelvo_lib::cbor {
namespace {

constexpr std::uint8_t kIndefinite = 31;

// IEEE 754 half precision, which the standard library has no type for.
double half_to_double(std::uint16_t bits) {
  const int exponent = (bits >> 10) & 0x1f;
  const int mantissa = bits & 0x3ff;
  double value;
  if (exponent == 0) {
    value = std::ldexp(mantissa, -24);
  } else if (exponent != 31) {
    value = std::ldexp(mantissa + 1024, exponent - 25);
  } else {
    value = mantissa == 0 ? INFINITY : NAN;
  }
  return (bits & 0x8000) ? -value : value;
}

}  // namespace

Decoded<std::uint64_t> Reader::read_argument(std::uint8_t additional, std::size_t offset) {
  if (additional < 24)
    return std::uint64_t{additional};
  if (additional > 27)
    return platform::Unexpected{DecodeError{DecodeError::Syntax{offset}}};
  const std::size_t size = std::size_t{1} << (additional - 24);
  if (message_.size() - position_ < size)
    return platform::Unexpected{DecodeError::end_of_message()};
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < size; ++i)
    value = (value << 8) | message_[position_ + i];
  position_ += size;
  return value;
}

Decoded<Header> Reader::pull_other() {
  if (waiting_) {
    Header header = *waiting_;
    waiting_.reset();
    return header;
  }
  if (position_ >= message_.size())
    return platform::Unexpected{DecodeError::end_of_message()};
  Header header;
  header.offset = position_;
  const std::uint8_t initial = message_[position_++];
  const auto major = static_cast<std::uint8_t>(initial >> 5);
  const auto additional = static_cast<std::uint8_t>(initial & 0x1f);

  if (additional == kIndefinite) {
    switch (major) {
      case 2:
      case 3:
      case 4:
      case 5:
        header.major = static_cast<Major>(major);
        header.indefinite = true;
        return header;
      case 7:
        header.major = Major::Break;
        return header;
      default:
        return platform::Unexpected{DecodeError{DecodeError::Syntax{header.offset}}};
    }
  }
  KELVO_DECODE_ASSIGN(header.argument, read_argument(additional, header.offset));
  if (major < 7) {
    header.major = static_cast<Major>(major);
    return header;
  }
  switch (additional) {
    case 25:
      header.major = Major::Float;
      header.number = half_to_double(static_cast<std::uint16_t>(header.argument));
      break;
    case 26:
      header.major = Major::Float;
      header.number = std::bit_cast<float>(static_cast<std::uint32_t>(header.argument));
      break;
    case 27:
      header.major = Major::Float;
      header.number = std::bit_cast<double>(header.argument);
      break;
    default:
      // Simple values below 32 fit the initial byte; a second byte holding one is not
      // well-formed.
      if (additional == 24 && header.argument < 32)
        return platform::Unexpected{DecodeError{DecodeError::Syntax{header.offset}}};
      header.major = Major::Simple;
  }
  return header;
}

std::optional<std::string_view> Reader::take_plain_text(std::size_t max_length) {
  if (waiting_ || position_ >= message_.size() || message_[position_] >> 5 != 3)
    return std::nullopt;
  const std::uint8_t additional = message_[position_] & 0x1f;
  const std::size_t head = additional < 24 ? 1 : additional == 24 ? 2 : additional == 25 ? 3 : 0;
  if (head == 0 || message_.size() - position_ < head)
    return std::nullopt;
  std::size_t length = additional;
  if (head > 1) {
    length = message_[position_ + 1];
    if (head == 3)
      length = (length << 8) | message_[position_ + 2];
  }
  if (length > max_length || message_.size() - position_ - head < length)
    return std::nullopt;
  const std::string_view content(reinterpret_cast<const char*>(message_.data()) + position_ + head,
                                 length);
  if (!platform::utf8::is_valid(content))
    return std::nullopt;
  position_ += head + length;
  return content;
}

void Reader::put_back(const Header& header) {
  assert(!waiting_);
  waiting_ = header;
}

Decoded<void> Reader::take_level() {
  if (budget_ == 0)
    return platform::Unexpected{DecodeError{DecodeError::RecursionLimitExceeded{}}};
  --budget_;
  return {};
}

}  // namespace kelvo_lib::cbor

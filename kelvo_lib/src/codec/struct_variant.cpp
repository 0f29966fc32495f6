#include "kelvo_lib/src/codec/struct_variant.hpp"

#include <fmt/format.h>
#include <limits>

#include "kelvo_lib/src/cbor/integer.hpp"
#include "kelvo_lib/src/cbor/skip.hpp"
#include "kelvo_lib/src/cbor/string.hpp"

namespace kelvo_lib {
namespace {

using cbor::Decoded;
using cbor::Header;
using cbor::Major;

std::string integer_as(const cbor::BigInteger& value, const char* type) {
  return fmt::format("integer `{}` as {}", cbor::integer_text(value), type);
}

// The description of what a tag holds: a short big integer by its value, anything else "enum".
Decoded<std::string> describe_tagged(cbor::Reader& reader, const Header& tag) {
  const bool positive = tag.is_tag(cbor::kTagPositiveBigInteger);
  if (positive || tag.is_tag(cbor::kTagNegativeBigInteger)) {
    KELVO_DECODE_ASSIGN(const Header next, reader.pull());
    if (next.is_definite(Major::Bytes) && next.argument <= 16) {
      KELVO_DECODE_ASSIGN(const std::string_view bytes, reader.read_content(next.argument));
      KELVO_DECODE_ASSIGN(const cbor::Uint128 magnitude, cbor::big_integer_magnitude(bytes));
      if (positive)
        return integer_as({false, magnitude}, cbor::kU128Name);
      if (magnitude > (std::numeric_limits<cbor::Uint128>::max() >> 1))
        return platform::Unexpected{cbor::DecodeError::semantic("integer too large")};
      return integer_as({true, magnitude}, cbor::kI128Name);
    }
    reader.put_back(next);
  }
  KELVO_DECODE_TRY(cbor::skip_value(reader));
  return std::string("enum");
}

Decoded<std::string> describe_value(cbor::Reader& reader, const Header& header) {
  switch (header.major) {
    case Major::Negative:
      if (header.argument > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
        return integer_as({true, header.argument}, cbor::kI128Name);
      return cbor::describe(header);
    case Major::Simple:
      if (header.is_absent())
        return std::string("optional value");
      return cbor::describe(header);
    case Major::Text: {
      KELVO_DECODE_ASSIGN(const std::string text, cbor::gather_string(reader, header));
      return fmt::format("string {}", platform::debug::quote(text));
    }
    case Major::Bytes:
      KELVO_DECODE_TRY(cbor::gather_string(reader, header));
      return std::string("byte array");
    case Major::Tag:
      return cbor::with_level(reader, [&] { return describe_tagged(reader, header); });
    default:
      return cbor::describe(header);
  }
}

}  // namespace

std::string variant_description(const StructVariant& shape) {
  return fmt::format("struct variant {}::{}", shape.type, shape.variant);
}

std::string variant_length_text(const StructVariant& shape, std::size_t fields) {
  return fmt::format("{} with {} element{}", variant_description(shape), fields,
                     fields == 1 ? "" : "s");
}

Decoded<void> refuse_variant_payload(cbor::Reader& reader, const StructVariant& shape) {
  KELVO_DECODE_ASSIGN(const Header header, reader.pull());
  if (header.is(Major::Simple) && !header.is_absent() && !header.is_simple(cbor::kSimpleFalse) &&
      !header.is_simple(cbor::kSimpleTrue)) {
    return platform::Unexpected{cbor::invalid_type(header, "known simple value")};
  }
  if (header.is(Major::Break))
    return platform::Unexpected{cbor::invalid_type(header, "non-break")};
  KELVO_DECODE_ASSIGN(const std::string found, describe_value(reader, header));
  return platform::Unexpected{cbor::invalid_type(found, variant_description(shape))};
}

}  // namespace kelvo_lib

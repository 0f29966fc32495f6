#include "kelvo_lib/src/cbor/skip.hpp"

#include <limits>

#include "kelvo_lib/src/cbor/integer.hpp"
#include "kelvo_lib/src/cbor/items.hpp"
#include "kelvo_lib/src/cbor/messages.hpp"
#include "kelvo_lib/src/cbor/string.hpp"

namespace kelvo_lib::cbor {
namespace {

constexpr std::uint64_t kMaxSkippedBigIntegerBytes = 16;

Decoded<void> skip_items(Reader& reader, const Header& container, int values_per_item) {
  return for_each_item(reader, container, [&]() -> Decoded<void> {
    for (int i = 0; i < values_per_item; ++i)
      KELVO_DECODE_TRY(skip_value(reader));
    return {};
  });
}

// Tag 2 or 3 with a short definite byte string is a big integer; a negative one must fit 128
// signed bits. Returns false when the tag holds something else, which is then skipped as such.
Decoded<bool> skip_big_integer(Reader& reader, const Header& tag) {
  KELVO_DECODE_ASSIGN(const Header next, reader.pull());
  if (!next.is_definite(Major::Bytes) || next.argument > kMaxSkippedBigIntegerBytes) {
    reader.put_back(next);
    return false;
  }
  KELVO_DECODE_ASSIGN(const std::string_view bytes, reader.read_content(next.argument));
  KELVO_DECODE_ASSIGN(const Uint128 magnitude, big_integer_magnitude(bytes));
  const Uint128 max_negative_magnitude = std::numeric_limits<Uint128>::max() >> 1;
  if (tag.is_tag(kTagNegativeBigInteger) && magnitude > max_negative_magnitude) {
    return platform::Unexpected{DecodeError::semantic("integer too large")};
  }
  return true;
}

}  // namespace

Decoded<void> skip_value(Reader& reader) {
  KELVO_DECODE_ASSIGN(const Header header, reader.pull());
  switch (header.major) {
    case Major::Unsigned:
    case Major::Negative:
    case Major::Float:
      return {};
    case Major::Simple:
      if (header.argument >= kSimpleFalse && header.argument <= kSimpleUndefined)
        return {};
      return platform::Unexpected{invalid_type(header, "known simple value")};
    case Major::Bytes:
    case Major::Text:
      return read_string_pieces(reader, header, [](std::string_view) {});
    case Major::Array:
      return skip_items(reader, header, 1);
    case Major::Map:
      return skip_items(reader, header, 2);
    case Major::Tag:
      if (header.is_tag(kTagPositiveBigInteger) || header.is_tag(kTagNegativeBigInteger)) {
        KELVO_DECODE_ASSIGN(const bool skipped, skip_big_integer(reader, header));
        if (skipped)
          return {};
      }
      return with_level(reader, [&] { return skip_value(reader); });
    case Major::Break:
      break;
  }
  return platform::Unexpected{invalid_type(header, "non-break")};
}

}  // namespace kelvo_lib::cbor

#include "kelvo_lib/src/cbor/identifier.hpp"

#include "kelvo_lib/src/cbor/messages.hpp"
#include "kelvo_lib/src/cbor/string.hpp"

namespace kelvo_lib::cbor {

Decoded<std::string_view> read_identifier(Reader& reader) {
  if (const auto text = reader.take_plain_text(reader.scratch_size()))
    return *text;
  KELVO_DECODE_ASSIGN(const Header header, reader.pull_skipping_tags());
  if ((header.is(Major::Text) || header.is(Major::Bytes)) && reader.fits_scratch(header)) {
    return read_string_piece(reader, header);
  }
  return platform::Unexpected{invalid_type(header, "str or bytes")};
}

}  // namespace kelvo_lib::cbor

#include "cbor/identifier.hpp"

#include "cbor/messages.hpp"
#include "cbor/string.hpp"

namespace kelvo_lib::cbor {

Decoded<std::string_view> read_identifier(Reader& reader) {
  KELVO_DECODE_ASSIGN(const Header header, reader.pull_skipping_tags());
  if ((header.is(Major::Text) || header.is(Major::Bytes)) && reader.fits_scratch(header)) {
    return read_string_piece(reader, header);
  }
  return platform::Unexpected{invalid_type(header, "str or bytes")};
}

std::optional<std::size_t> find_name(std::span<const std::string_view> names,
                                     std::string_view identifier) {
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Length first, then the bytes.
    if (names[i] == identifier)
      return i;
  }
  return std::nullopt;
}

}  // namespace kelvo_lib::cbor

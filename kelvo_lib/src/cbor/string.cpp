#include "cbor/string.hpp"

#include "cbor/messages.hpp"
#include "platform/os/path_text.hpp"
#include "platform/os/utf8.hpp"

namespace kelvo_lib::cbor {

Decoded<std::string_view> read_string_piece(Reader& reader, const Header& header) {
  KELVO_DECODE_ASSIGN(const std::string_view content, reader.read_content(header.argument));
  if (header.is(Major::Text) && !platform::utf8::is_valid(content)) {
    return platform::Unexpected{DecodeError{DecodeError::Syntax{header.offset}}};
  }
  return content;
}

Decoded<std::string> gather_string(Reader& reader, const Header& header) {
  if (!header.indefinite) {
    KELVO_DECODE_ASSIGN(const std::string_view content, read_string_piece(reader, header));
    return std::string(content);
  }
  std::string out;
  KELVO_DECODE_TRY(
      read_string_pieces(reader, header, [&](std::string_view piece) { out.append(piece); }));
  return out;
}

Decoded<std::string> read_text(Reader& reader) {
  KELVO_DECODE_ASSIGN(const Header header, reader.pull_skipping_tags());
  if (!header.is(Major::Text))
    return platform::Unexpected{invalid_type(header, "string")};
  return gather_string(reader, header);
}

Decoded<std::filesystem::path> read_path(Reader& reader) {
  KELVO_DECODE_ASSIGN(const std::string text, read_text(reader));
  return platform::os::path_from_text(text);
}

}  // namespace kelvo_lib::cbor

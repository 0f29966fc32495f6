#include "kelvo_lib/src/cbor/string.hpp"

#include "kelvo_lib/src/cbor/messages.hpp"
#include "platform/os/path_text.hpp"

namespace kelvo_lib::cbor {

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
  if (const auto text = reader.take_plain_text(std::string_view::npos))
    return std::string(*text);
  KELVO_DECODE_ASSIGN(const Header header, reader.pull_skipping_tags());
  if (!header.is(Major::Text))
    return platform::Unexpected{invalid_type(header, "string")};
  return gather_string(reader, header);
}

Decoded<std::string_view> read_text_view(Reader& reader, std::forward_list<std::string>& gathered) {
  if (const auto text = reader.take_plain_text(std::string_view::npos))
    return *text;
  KELVO_DECODE_ASSIGN(std::string text, read_text(reader));
  return gathered.emplace_front(std::move(text));
}

Decoded<void> skip_text(Reader& reader) {
  if (reader.take_plain_text(std::string_view::npos))
    return {};
  KELVO_DECODE_ASSIGN(const Header header, reader.pull_skipping_tags());
  if (!header.is(Major::Text))
    return platform::Unexpected{invalid_type(header, "string")};
  return read_string_pieces(reader, header, [](std::string_view) {});
}

Decoded<std::filesystem::path> read_path(Reader& reader) {
  KELVO_DECODE_ASSIGN(std::string text, read_text(reader));
  return platform::os::path_from_text(std::move(text));
}

}  // namespace kelvo_lib::cbor

#pragma once

// Texts and byte strings, of definite length or in chunks.

#include <filesystem>
#include <forward_list>
#include <string>
#include <string_view>

#include "kelvo_lib/src/cbor/reader.hpp"
#include "platform/text/utf8.hpp"

namespace kelvo_lib::cbor {

// The content of the definite text or byte string (or chunk) that `header` starts; a text must be
// valid UTF-8, else Syntax at its header.
inline Decoded<std::string_view> read_string_piece(Reader& reader, const Header& header) {
  KELVO_DECODE_ASSIGN(const std::string_view content, reader.read_content(header.argument));
  if (header.is(Major::Text) && !platform::utf8::is_valid(content)) {
    return platform::Unexpected{DecodeError{DecodeError::Syntax{header.offset}}};
  }
  return content;
}

// Calls `piece(std::string_view)` with each definite piece of the text or byte string that
// `header` starts, in order. An indefinite item is the concatenation of its chunks up to the
// break; a chunk may itself be indefinite. A chunk of another major type is Syntax at its header.
template <typename F>
Decoded<void> read_string_pieces(Reader& reader, const Header& header, F&& piece) {
  if (!header.indefinite) {
    KELVO_DECODE_ASSIGN(const std::string_view content, read_string_piece(reader, header));
    piece(content);
    return {};
  }
  // Nested indefinite chunks are followed by counting open breaks, not by recursion.
  std::size_t open = 1;
  while (open > 0) {
    KELVO_DECODE_ASSIGN(const Header chunk, reader.pull());
    if (chunk.is(Major::Break)) {
      --open;
    } else if (chunk.major != header.major) {
      return platform::Unexpected{DecodeError{DecodeError::Syntax{chunk.offset}}};
    } else if (chunk.indefinite) {
      ++open;
    } else {
      KELVO_DECODE_ASSIGN(const std::string_view content, read_string_piece(reader, chunk));
      piece(content);
    }
  }
  return {};
}

// The whole content of the text or byte string that `header` starts.
Decoded<std::string> gather_string(Reader& reader, const Header& header);

// A text, definite or in chunks; anything else is refused with "string".
Decoded<std::string> read_text(Reader& reader);
// Checks a text as read_text does, without copying it.
Decoded<void> skip_text(Reader& reader);

// A text, read as read_text does, viewed where the message holds it whole; otherwise gathered
// into a string that `gathered` keeps for as long as the view is used.
Decoded<std::string_view> read_text_view(Reader& reader, std::forward_list<std::string>& gathered);

// A text taken as a file-system path.
Decoded<std::filesystem::path> read_path(Reader& reader);

}  // namespace kelvo_lib::cbor

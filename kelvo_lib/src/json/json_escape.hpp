#pragma once

// Text inside a JSON string, byte for byte as the compact JSON form writes it: quotation mark,
// reverse solidus and control characters escaped (by their short escapes where JSON has one, else
// as \u00xx in lower case), every other character as it stands, and each invalid UTF-8 sequence
// as U+FFFD.

#include <cstddef>
#include <string>
#include <string_view>

namespace kelvo_lib {

// Appends `text` escaped to `out`, without the quotation marks around it.
void append_json_escaped(std::string& out, std::string_view text);

// The same for one piece of a text that goes on after it: a character that the piece leaves
// unfinished at its end is left for the next piece. Returns how many bytes of `piece` were taken.
std::size_t append_json_escaped_piece(std::string& out, std::string_view piece);

}  // namespace kelvo_lib

#pragma once

// How the fuzz targets of the JSON escaping read their input: as a text and the places where it is
// cut, so that the text escaped in chunks can be checked against the text escaped whole.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace kelvo_lib {

// The first byte of the input, modulo 16, counts the bytes after it that are lengths of chunks
// (0 to 255 each, cut short where the text ends). The text is all that follows those bytes; it is
// cut into chunks of those lengths in turn, and what they leave of it is one more, last chunk.
struct TextInChunks {
  std::string_view text;
  std::vector<std::string_view> chunks;
};

inline TextInChunks text_in_chunks(const std::uint8_t* data, std::size_t size) {
  const std::size_t lengths = size == 0 ? 0 : std::min<std::size_t>(data[0] % 16, size - 1);
  const std::size_t text_start = std::min<std::size_t>(1 + lengths, size);
  TextInChunks result{{reinterpret_cast<const char*>(data) + text_start, size - text_start}, {}};
  std::string_view rest = result.text;
  for (std::size_t i = 1; i <= lengths; ++i) {
    const std::size_t length = std::min<std::size_t>(data[i], rest.size());
    result.chunks.push_back(rest.substr(0, length));
    rest.remove_prefix(length);
  }
  result.chunks.push_back(rest);
  return result;
}

}  // namespace kelvo_lib

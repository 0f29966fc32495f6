#pragma once

// The parser builds a whole scalar before it hands it over, so the scalar budget is also applied
// to the text it is still reading: the stretch it has taken since the end of the last event.
// ScalarMeter counts, in that stretch, bytes that will become scalar text, and no others but a
// little syntax the caller allows for (indicators, tag and anchor names): blanks, line breaks,
// comments and quotes count nothing, nor does a backslash with the nine bytes after it (an
// escape that long may stand for one byte).

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform::yaml {

class ScalarMeter {
 public:
  // Counts `text` from `begin` up to `end`. A stretch that starts where the last one did is
  // counted on from where that one ended; any other starts again from nothing.
  std::uint64_t measure(std::string_view text, std::size_t begin, std::size_t end);

 private:
  std::size_t begin_ = 0;
  std::size_t measured_to_ = 0;
  std::uint64_t count_ = 0;
  // Blanks or a line break came just before; a '#' there starts a comment.
  bool after_blank_ = true;
  bool in_comment_ = false;
  int escaped_left_ = 0;
};

}  // namespace platform::yaml

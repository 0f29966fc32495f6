#include "kelvo_lib/src/log/tail.hpp"

#include <string>

#include <gtest/gtest.h>

namespace kelvo_lib {
namespace {

TEST(CountNewlines, CountsEachNewlineAndSumsTheirOffsets) {
  // Bytes next to a newline's value, or with its low bits, are not newlines.
  const std::string near_newlines = "\x0b\x09\x8a\x0a\x1a\x2a\x0a\x0a\x8b\x0a";
  const std::string texts[] = {
      "",
      "no newline at all in a text longer than a word",
      "\n",
      "\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n",
      "a\nbc\ndef\nghij\nklmno\npqrstu\nvwxyz01\n",
      near_newlines + near_newlines + near_newlines,
      std::string(7, 'x') + "\n" + std::string(8, 'y') + "\n\n",
  };
  for (const std::string& text : texts) {
    for (std::size_t start = 0; start <= text.size(); ++start) {
      const std::string_view part = std::string_view(text).substr(start);
      BlockNewlines expected;
      for (std::size_t at = 0; at < part.size(); ++at) {
        if (part[at] == '\n') {
          ++expected.count;
          expected.offset_sum += at;
        }
      }
      const BlockNewlines counted = count_newlines(part);
      EXPECT_EQ(counted.count, expected.count) << "in " << part;
      EXPECT_EQ(counted.offset_sum, expected.offset_sum) << "in " << part;
    }
  }
}

}  // namespace
}  // namespace kelvo_lib

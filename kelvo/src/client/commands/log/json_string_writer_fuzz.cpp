// Writes the text of the input (read as json_escape_test_support.hpp says) in its chunks: what the
// sink gets must be the text escaped whole, wherever the chunks split a character.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "kelvo/src/client/commands/log/json_string_writer.hpp"
#include "kelvo_lib/src/json/json_escape.hpp"
#include "kelvo_lib/src/json/json_escape_test_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto [text, chunks] = kelvo_lib::text_in_chunks(data, size);
  std::string handed_over;
  kelvo::JsonStringWriter writer([&](std::string_view escaped) { handed_over += escaped; });
  for (const std::string_view chunk : chunks)
    writer.write(chunk);
  writer.finish();
  std::string whole;
  kelvo_lib::append_json_escaped(whole, text);
  if (handed_over != whole)
    std::abort();
  return 0;
}

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/toml/reader.hpp"

// Any input either reads or fails with a renderable error; nothing crashes or hangs.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto result = platform::toml::read_document(text);
  if (!result.has_value())
    (void)platform::toml::render_error(text, result.error());
  return 0;
}

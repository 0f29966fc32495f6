#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/time/rfc3339.hpp"

// Any text reads or fails with a reason; whatever reads is written back to text that reads as
// the same instant.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto parsed = platform::time::parse_rfc3339(text);
  if (!parsed.has_value()) {
    (void)platform::time::message(parsed.error());
    return 0;
  }
  const auto again = platform::time::parse_rfc3339(platform::time::format_rfc3339(*parsed));
  if (!again.has_value() || !(*again == *parsed))
    std::abort();
  return 0;
}

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "kelvo/src/client/commands/status/query/status_query.hpp"

// Any text either builds a plan or fails with a report; nothing crashes or hangs.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  (void)kelvo::parse_status_query(text, std::nullopt);
  return 0;
}

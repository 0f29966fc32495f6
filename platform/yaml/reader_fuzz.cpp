// Feeds arbitrary bytes to the reader and walks every event of the document: the reader must
// end with a value or an error, never crash or hang.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/yaml/reader.hpp"
#include "platform/yaml/values.hpp"

namespace {

void walk(platform::yaml::Reader& reader) {
  using platform::yaml::EventKind;
  while (true) {
    auto event = reader.peek();
    if (!event) {
      return;
    }
    EventKind kind = (*event)->kind;
    if (kind == EventKind::DocumentEnd) {
      static_cast<void>(reader.finish());
      return;
    }
    // Scalars go through the value readers too; a failed read ends the walk like in a caller.
    if (kind == EventKind::Scalar) {
      if (!platform::yaml::read_optional_text(reader)) {
        return;
      }
    } else if (!reader.next()) {
      return;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::yaml::ReaderOptions options;
  // Smaller limits keep each run quick while still reaching every budget.
  options.max_events = 20000;
  options.max_replayed_events = 20000;
  auto reader = platform::yaml::Reader::from_bytes(
      std::string(reinterpret_cast<const char*>(data), size), options);
  if (reader) {
    walk(**reader);
  }
  return 0;
}

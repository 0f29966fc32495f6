#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "kelvo/src/client/cli/date_expression.hpp"

// Any text names a date-time or nothing, without overflow or crash; an absolute date-time is one
// the clock shows from a local instant, so it is never before year -999999 or after 999999.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const platform::time::DateTime now =
      platform::time::DateTime::from_unix(1'700'000'000, 0, 0)->to_local();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto result = kelvo::parse_date_expression(text, now);
  if (result && result->local_fields().date.year > platform::time::kMaxYear)
    std::abort();
  return 0;
}

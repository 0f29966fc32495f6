#include "platform/debug/printable.hpp"

#include <algorithm>
#include <iterator>

namespace platform::debug {
namespace {

struct CodePointRange {
  char32_t first;
  char32_t last;
};

constexpr CodePointRange kUnprintable[] = {
#include "platform/debug/unprintable_ranges.inc"
};

// The lookup below needs ascending ranges that do not overlap.
static_assert(std::adjacent_find(std::begin(kUnprintable), std::end(kUnprintable),
                                 [](const CodePointRange& a, const CodePointRange& b) {
                                   return b.first <= a.last;
                                 }) == std::end(kUnprintable));

}  // namespace

bool is_printable(char32_t code_point) {
  // The first range that does not end before the code point is the only one that may hold it.
  const auto* range = std::lower_bound(
      std::begin(kUnprintable), std::end(kUnprintable), code_point,
      [](const CodePointRange& candidate, char32_t c) { return candidate.last < c; });
  return range == std::end(kUnprintable) || code_point < range->first;
}

}  // namespace platform::debug

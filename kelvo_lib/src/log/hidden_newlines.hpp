#pragma once

// Where the newlines lie that bytes hide which the search over a log's last lines read but the pass
// forwards cannot: as far as the search's count of a block's newlines and the sum of their offsets
// tell.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "kelvo_lib/src/log/tail.hpp"
#include "kelvo_lib/src/log/unreadable_bytes.hpp"

namespace kelvo_lib {

// Gaps from `first_gap` to `last_gap` (both included) that hide `newlines` newlines between them.
// Where it is one gap, which of its bytes hide them is unknown; where it is several, so is which
// of them hides which.
struct HiddenNewlineRun {
  std::size_t first_gap = 0;
  std::size_t last_gap = 0;
  std::uint64_t newlines = 0;
  // The run's last byte is one of them, so the line after the run holds none of its bytes.
  bool ends_with_newline = false;
};

// Shares out the newlines of a block that the search counted (`counted`, offsets from
// `block_begin`) and the pass forwards does not see (`seen`: those of the bytes that it read)
// among `gaps`, the bytes that only the pass forwards cannot read, in order. The gaps are cut into
// runs where the count and the sum tell how many newlines lie before the cut, and only there, so
// that the lines around each run keep their places; together the runs hide all the newlines not
// seen. Bytes that changed between the passes tell nothing and join all the gaps in one run.
std::vector<HiddenNewlineRun> place_hidden_newlines(std::span<const ByteRange> gaps,
                                                    std::uint64_t block_begin,
                                                    BlockNewlines counted, BlockNewlines seen);

}  // namespace kelvo_lib

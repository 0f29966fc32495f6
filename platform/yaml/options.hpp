#pragma once

// Limits that bound what a hostile or broken document can cost the reader.

#include <cstdint>

namespace platform::yaml {

struct ReaderOptions {
  std::uint64_t max_input_bytes = 268435456;
  // Events produced by the parser (aliases not expanded).
  std::uint64_t max_events = 1000000;
  // Alias references and distinct anchor names.
  std::uint64_t max_aliases = 50000;
  std::uint64_t max_anchors = 50000;
  // Mappings and sequences open at once; the top-level collection is depth 1.
  std::uint64_t max_depth = 64;
  // Scalars, mappings and sequences produced by the parser.
  std::uint64_t max_nodes = 250000;
  std::uint64_t max_scalar_bytes = 67108864;
  std::uint64_t max_comment_bytes = 67108864;
  // Plain "<<" keys.
  std::uint64_t max_merge_keys = 10000;
  // A document with at least this many aliases...
  std::uint64_t ratio_min_aliases = 100;
  // ...and more than this many aliases per anchor is refused.
  std::uint64_t ratio_max_aliases_per_anchor = 10;
  // Events produced in total by expanding aliases.
  std::uint64_t max_replayed_events = 1000000;
  // Aliases expanded inside the expansion of other aliases.
  std::uint64_t max_alias_nesting = 64;
};

}  // namespace platform::yaml

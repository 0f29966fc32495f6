#pragma once

// Which events are shown: a list of directives, each a level for the targets that begin with a
// prefix, or a bare level for every target.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/expected.hpp"
#include "platform/log/event.hpp"

namespace platform::log {

struct Directive {
  // Empty for a bare level.
  std::string target_prefix;
  Level level;
};

class Filter {
 public:
  // Shows every event at `level` or more severe.
  static Filter at_level(Level level);
  // Comma-separated items "level" or "target=level" (levels: error, warn, info, debug, trace, in
  // any case); blanks around items are ignored and empty items skipped. The error text says
  // which item is wrong.
  static Expected<Filter, std::string> parse(std::string_view directives);

  bool has_directives() const { return !directives_.empty(); }
  // The directive with the longest matching prefix decides (the later one among equals); an
  // event that no directive covers is not shown.
  bool enabled(Level level, std::string_view target) const;

 private:
  std::vector<Directive> directives_;
};

std::optional<Level> parse_level(std::string_view word);

}  // namespace platform::log

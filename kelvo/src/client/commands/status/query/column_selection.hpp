#pragma once

#include <vector>

#include "kelvo/src/client/commands/status/query/rule.hpp"
#include "kelvo/src/client/commands/status/query/syntax.hpp"

namespace kelvo {

// The column keyword rules listed in a `multiple_columns` pair, in order, repeats kept.
std::vector<Rule> collect_selected_columns(const Pair& multiple_columns);

}  // namespace kelvo

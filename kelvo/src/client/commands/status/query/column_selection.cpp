#include "kelvo/src/client/commands/status/query/column_selection.hpp"

namespace kelvo {

std::vector<Rule> collect_selected_columns(const Pair& multiple_columns) {
  std::vector<Rule> columns;
  for (const Pair& column : multiple_columns.inner)
    columns.push_back(column.inner.at(0).rule);
  return columns;
}

}  // namespace kelvo

#include "kelvo/src/client/commands/status/query/rule.hpp"

#include <array>

namespace kelvo {

std::string_view rule_name(Rule rule) {
  static constexpr std::array<std::string_view, kRuleCount> kNames = {
      "EOI",
      "WHITESPACE",
      "COMMA",
      "eq",
      "neq",
      "lt",
      "gt",
      "contains",
      "column_id",
      "column_status",
      "column_priority",
      "column_command",
      "column_label",
      "column_path",
      "column_enqueue_at",
      "column_dependencies",
      "column_start",
      "column_end",
      "column",
      "multiple_columns",
      "columns_word",
      "column_selection",
      "status_queued",
      "status_stashed",
      "status_paused",
      "status_running",
      "status_success",
      "status_failed",
      "status_filter",
      "label",
      "label_filter",
      "command",
      "command_filter",
      "datetime",
      "date",
      "time",
      "datetime_filter",
      "order_by",
      "ascending",
      "descending",
      "order_columns",
      "order_by_condition",
      "first",
      "last",
      "limit_count",
      "limit_condition",
      "query",
  };
  return kNames[static_cast<std::size_t>(rule)];
}

}  // namespace kelvo

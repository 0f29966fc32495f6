#pragma once

// The rules of the status query grammar, numbered in grammar order. The numbers order the
// expected rules of a syntax error, so the two rules that `query` never reaches keep theirs.

#include <cstdint>
#include <string_view>

namespace kelvo {

enum class Rule : std::uint8_t {
  EOI,
  WHITESPACE,
  COMMA,
  eq,
  neq,
  lt,
  gt,
  contains,
  column_id,
  column_status,
  column_priority,  // not reached from query
  column_command,
  column_label,
  column_path,
  column_enqueue_at,
  column_dependencies,
  column_start,
  column_end,
  column,
  multiple_columns,
  columns_word,
  column_selection,
  status_queued,
  status_stashed,
  status_paused,
  status_running,
  status_success,
  status_failed,
  status_filter,
  label,
  label_filter,
  command,
  command_filter,
  datetime,
  date,
  time,
  datetime_filter,
  order_by,
  ascending,
  descending,
  order_columns,  // not reached from query
  order_by_condition,
  first,
  last,
  limit_count,
  limit_condition,
  query,
};

inline constexpr int kRuleCount = 47;

// The rule's name as the grammar writes it: "EOI", "column_id", ...
std::string_view rule_name(Rule rule);

}  // namespace kelvo

#pragma once

// The plan of a status query: columns to show, tasks to keep, their order and number.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kelvo/src/client/commands/status/query/limit.hpp"
#include "kelvo/src/client/commands/status/query/order_by.hpp"
#include "kelvo/src/client/commands/status/query/rule.hpp"
#include "kelvo_lib/src/task/task.hpp"
#include "platform/log/report.hpp"
#include "platform/time/date_time.hpp"

namespace kelvo {

using TaskPredicate = std::function<bool(const kelvo_lib::Task&)>;

struct QueryResult {
  // Column keyword rules in the order written; empty when the query names none.
  std::vector<Rule> selected_columns;
  // A task is kept when every predicate keeps it.
  std::vector<TaskPredicate> filters;
  std::optional<Ordering> ordering;
  std::optional<Limit> limit;
  std::optional<std::string> group;
};

// Builds the plan of the query text (the query words joined by spaces; may be empty). A time of
// day is taken on the local date of `now`.
platform::Expected<QueryResult, platform::log::Report> parse_status_query(
    std::string_view query, std::optional<std::string> group,
    const platform::time::DateTime& now = platform::time::DateTime::now());

}  // namespace kelvo

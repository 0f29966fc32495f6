#pragma once

// The order of tasks for "order_by".

#include "kelvo/src/client/commands/status/query/rule.hpp"
#include "kelvo/src/client/commands/status/query/syntax.hpp"
#include "kelvo_lib/src/task/task.hpp"

namespace kelvo {

enum class Direction { Ascending, Descending };

struct Ordering {
  // A column keyword rule: column_id, column_status, ...
  Rule column = Rule::column_id;
  Direction direction = Direction::Ascending;
};

// The ordering of an `order_by_condition` pair; the direction defaults to ascending.
Ordering ordering_from(const Pair& condition);

// Whether `a` sorts strictly before `b` in ascending order of the column; a strict weak order.
// Columns without a defined key (dependencies, priority) treat all tasks as equal.
bool compare_tasks(Rule column, const kelvo_lib::Task& a, const kelvo_lib::Task& b);

}  // namespace kelvo

#include "kelvo/src/client/commands/status/query/order_by.hpp"

#include "kelvo/src/client/commands/status/query/path_order.hpp"
#include "kelvo/src/client/commands/status/query/task_times.hpp"
#include "platform/os/path_text.hpp"

namespace kelvo {
namespace {

using kelvo_lib::TaskStatus;
using platform::time::DateTime;

int status_rank(const TaskStatus& status) {
  struct Rank {
    int operator()(const TaskStatus::Stashed&) const { return 0; }
    int operator()(const TaskStatus::Locked&) const { return 1; }
    int operator()(const TaskStatus::Queued&) const { return 2; }
    int operator()(const TaskStatus::Paused&) const { return 3; }
    int operator()(const TaskStatus::Running&) const { return 4; }
    int operator()(const TaskStatus::Done& done) const {
      return std::holds_alternative<kelvo_lib::TaskResult::Success>(done.result.kind) ? 6 : 5;
    }
  };
  return std::visit(Rank{}, status.kind);
}

// Tasks that were never enqueued and have no enqueue time come after all others: their key is
// the latest date-time the daemon can hold (262142-12-31 23:59:59.999999999 UTC), so no enqueue
// time it sends comes later. DateTime itself reaches further, to the year 999999.
DateTime enqueue_key(const kelvo_lib::Task& task) {
  static const DateTime kLatest =
      *DateTime::from_local_fields(platform::time::LocalFields{.date = {262142, 12, 31},
                                                               .hour = 23,
                                                               .minute = 59,
                                                               .second = 59,
                                                               .nanosecond = 999'999'999},
                                   0);
  return enqueue_time(task).value_or(kLatest);
}

}  // namespace

Ordering ordering_from(const Pair& condition) {
  Ordering ordering;
  ordering.column = condition.inner.at(1).inner.at(0).rule;
  if (condition.inner.size() > 2 && condition.inner[2].rule == Rule::descending) {
    ordering.direction = Direction::Descending;
  }
  return ordering;
}

bool compare_tasks(Rule column, const kelvo_lib::Task& a, const kelvo_lib::Task& b) {
  switch (column) {
    case Rule::column_id:
      return a.id < b.id;
    case Rule::column_status:
      return status_rank(a.status) < status_rank(b.status);
    case Rule::column_command:
      return a.command < b.command;
    // An absent label or time sorts first.
    case Rule::column_label:
      return a.label < b.label;
    case Rule::column_path:
      return path_components_less(platform::os::path_to_text(a.path),
                                  platform::os::path_to_text(b.path));
    case Rule::column_enqueue_at:
      return enqueue_key(a) < enqueue_key(b);
    case Rule::column_start:
      return start_time(a) < start_time(b);
    case Rule::column_end:
      return end_time(a) < end_time(b);
    default:
      return false;
  }
}

}  // namespace kelvo

#pragma once

// The filter predicates of a status query and the states they are built from.

#include <string>
#include <variant>

#include "kelvo/src/client/commands/status/query/rule.hpp"
#include "kelvo_lib/src/task/task.hpp"
#include "platform/time/civil.hpp"
#include "platform/time/date_time.hpp"

namespace kelvo {

// `status` is one of the status keyword rules, `op` eq or neq.
struct StatusFilter {
  Rule status = Rule::status_queued;
  Rule op = Rule::eq;
};

// `op` is eq, neq or contains; texts compare as bytes.
struct TextFilter {
  std::string text;
  Rule op = Rule::eq;
};

// An instant (compared as a point in time) or a calendar date (compared with the local day).
using DateTimeValue = std::variant<platform::time::DateTime, platform::time::CivilDate>;

// `column` is column_start, column_end or column_enqueue_at; `op` eq, neq, lt or gt.
struct DateTimeFilter {
  DateTimeValue value;
  Rule column = Rule::column_start;
  Rule op = Rule::eq;
};

bool matches_status_filter(const StatusFilter& filter, const kelvo_lib::Task& task);
// Reads the label; a task without one is kept only by neq.
bool matches_label_filter(const TextFilter& filter, const kelvo_lib::Task& task);
// Reads `command` (as it runs), never `original_command`.
bool matches_command_filter(const TextFilter& filter, const kelvo_lib::Task& task);
// A task without the column's time is never kept. A date covers its local day from midnight
// (inclusive) to the next midnight (exclusive).
bool matches_datetime_filter(const DateTimeFilter& filter, const kelvo_lib::Task& task);

}  // namespace kelvo

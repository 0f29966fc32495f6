#include "kelvo/src/client/commands/status/query/filters.hpp"

#include "kelvo/src/client/commands/status/query/task_times.hpp"
#include "platform/time/local_instants.hpp"

namespace kelvo {
namespace {

using kelvo_lib::TaskStatus;
using platform::time::DateTime;

bool has_status(Rule keyword, const kelvo_lib::Task& task) {
  const auto& kind = task.status.kind;
  const auto* done = std::get_if<TaskStatus::Done>(&kind);
  const bool success =
      done != nullptr && std::holds_alternative<kelvo_lib::TaskResult::Success>(done->result.kind);
  switch (keyword) {
    case Rule::status_queued:
      return std::holds_alternative<TaskStatus::Queued>(kind);
    case Rule::status_stashed:
      return std::holds_alternative<TaskStatus::Stashed>(kind);
    case Rule::status_paused:
      return std::holds_alternative<TaskStatus::Paused>(kind);
    case Rule::status_running:
      return std::holds_alternative<TaskStatus::Running>(kind);
    case Rule::status_success:
      return success;
    case Rule::status_failed:
      return done != nullptr && !success;
    default:
      return false;
  }
}

bool matches_text(const TextFilter& filter, const std::optional<std::string>& field) {
  if (!field)
    return filter.op == Rule::neq;
  switch (filter.op) {
    case Rule::eq:
      return *field == filter.text;
    case Rule::neq:
      return *field != filter.text;
    case Rule::contains:
      return field->find(filter.text) != std::string::npos;
    default:
      return false;
  }
}

// The instant at which the local day `date` begins; of two midnights the later one.
std::optional<DateTime> day_start(platform::time::CivilDate date) {
  const auto instants = platform::time::local_instants(platform::time::LocalFields{.date = date});
  if (instants.empty())
    return std::nullopt;
  return instants.back();
}

bool matches_date(platform::time::CivilDate date, Rule op, const DateTime& time) {
  const auto start = day_start(date);
  const auto next =
      day_start(platform::time::civil_from_days(platform::time::days_from_civil(date) + 1));
  // A local day without a midnight has no bounds to compare with.
  if (!start || !next)
    return false;
  switch (op) {
    case Rule::eq:
      return *start <= time && time < *next;
    case Rule::neq:
      return time < *start || time >= *next;
    case Rule::lt:
      return time < *start;
    case Rule::gt:
      return time >= *next;
    default:
      return false;
  }
}

bool matches_instant(const DateTime& value, Rule op, const DateTime& time) {
  switch (op) {
    case Rule::eq:
      return time == value;
    case Rule::neq:
      return time != value;
    case Rule::lt:
      return time < value;
    case Rule::gt:
      return time > value;
    default:
      return false;
  }
}

std::optional<DateTime> column_time(Rule column, const kelvo_lib::Task& task) {
  switch (column) {
    case Rule::column_start:
      return start_time(task);
    case Rule::column_end:
      return end_time(task);
    case Rule::column_enqueue_at:
      return stashed_enqueue_at(task);
    default:
      return std::nullopt;
  }
}

}  // namespace

bool matches_status_filter(const StatusFilter& filter, const kelvo_lib::Task& task) {
  return has_status(filter.status, task) == (filter.op == Rule::eq);
}

bool matches_label_filter(const TextFilter& filter, const kelvo_lib::Task& task) {
  return matches_text(filter, task.label);
}

bool matches_command_filter(const TextFilter& filter, const kelvo_lib::Task& task) {
  return matches_text(filter, task.command);
}

bool matches_datetime_filter(const DateTimeFilter& filter, const kelvo_lib::Task& task) {
  const auto time = column_time(filter.column, task);
  if (!time)
    return false;
  if (const auto* date = std::get_if<platform::time::CivilDate>(&filter.value)) {
    return matches_date(*date, filter.op, *time);
  }
  return matches_instant(std::get<DateTime>(filter.value), filter.op, *time);
}

}  // namespace kelvo

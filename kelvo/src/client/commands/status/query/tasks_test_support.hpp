#pragma once

// Tasks in every status for the query tests.

#include <string>

#include "kelvo_lib/src/task/task.hpp"
#include "platform/time/date_time.hpp"
#include "platform/time/local_instants.hpp"

namespace kelvo::test_tasks {

using kelvo_lib::Task;
using kelvo_lib::TaskResult;
using kelvo_lib::TaskStatus;
using platform::time::DateTime;

// The one instant at which the local clock shows the reading.
inline DateTime local(std::int64_t year, unsigned month, unsigned day, unsigned hour = 0,
                      unsigned minute = 0, unsigned second = 0, std::uint32_t nanosecond = 0) {
  return platform::time::local_instants({.date = {year, month, day},
                                         .hour = hour,
                                         .minute = minute,
                                         .second = second,
                                         .nanosecond = nanosecond})
      .at(0);
}

inline Task with_status(std::uint64_t id, TaskStatus::Kind status) {
  Task task;
  task.id = id;
  task.status.kind = std::move(status);
  return task;
}

inline Task done(std::uint64_t id, TaskResult::Kind result, DateTime end = DateTime{}) {
  return with_status(id,
                     TaskStatus::Done{DateTime{}, DateTime{}, end, TaskResult{std::move(result)}});
}

inline Task locked(std::uint64_t id) {
  return with_status(id, TaskStatus::Locked{kelvo_lib::Box<TaskStatus>(TaskStatus{})});
}

inline Task started(std::uint64_t id, DateTime start) {
  return with_status(id, TaskStatus::Running{DateTime{}, start});
}

}  // namespace kelvo::test_tasks

#pragma once

// The times inside a task's status, by the query column that names them.

#include <optional>

#include "kelvo_lib/src/task/task.hpp"
#include "platform/time/date_time.hpp"

namespace kelvo {

// `start` of a running, paused or done task.
std::optional<platform::time::DateTime> start_time(const kelvo_lib::Task& task);
// `end` of a done task.
std::optional<platform::time::DateTime> end_time(const kelvo_lib::Task& task);
// `enqueue_at` of a stashed task that has one.
std::optional<platform::time::DateTime> stashed_enqueue_at(const kelvo_lib::Task& task);
// When the task was or is to be enqueued: `enqueue_at` of a stashed task, `enqueued_at` of a
// queued, running, paused or done one.
std::optional<platform::time::DateTime> enqueue_time(const kelvo_lib::Task& task);

}  // namespace kelvo

#pragma once

// The status lines of `wait`: one for each task it starts to watch, one for each change.

#include <optional>
#include <string>

#include "kelvo/src/client/style/output_style.hpp"
#include "kelvo_lib/src/task/task.hpp"
#include "kelvo_lib/src/task/task_status.hpp"

namespace kelvo {

// The announcement of a task seen for the first time, without time and line end. On the first
// poll only active (running or paused) tasks are announced.
std::optional<std::string> new_task_text(const kelvo_lib::Task& task, const OutputStyle& style,
                                         bool first_poll);

// The report of a changed status, without time and line end; a finished task gets a sentence on
// its result instead of its previous status.
std::string status_change_text(const kelvo_lib::TaskStatus& previous, const kelvo_lib::Task& task,
                               const OutputStyle& style);

// Print the lines above on standard output, each behind the local time of day.
void log_new_task(const kelvo_lib::Task& task, const OutputStyle& style, bool first_poll);
void log_status_change(kelvo_lib::TaskStatus previous, const kelvo_lib::Task& task,
                       const OutputStyle& style);

}  // namespace kelvo

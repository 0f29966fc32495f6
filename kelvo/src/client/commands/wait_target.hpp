#pragma once

// What `wait` looks at in a state, and when it has seen enough of a task.

#include <chrono>
#include <vector>

#include "kelvo/src/client/cli/wait_status.hpp"
#include "kelvo_lib/src/message/task_selection.hpp"
#include "kelvo_lib/src/task/state.hpp"
#include "kelvo_lib/src/task/task.hpp"
#include "kelvo_lib/src/task/task_status.hpp"

namespace kelvo {

// Copies of the tasks that the selection addresses, in ascending id order, each once.
std::vector<kelvo_lib::Task> select_tasks(const kelvo_lib::State& state,
                                          const kelvo_lib::TaskSelection& selection);

// Whether a task with this status is no longer waited for.
bool has_reached(WaitStatus target, const kelvo_lib::TaskStatus& status);

// Done with any result but Success.
bool is_done_without_success(const kelvo_lib::TaskStatus& status);

// The pause between two polls: short when the test environment variable holds valid text.
std::chrono::milliseconds poll_interval();

}  // namespace kelvo

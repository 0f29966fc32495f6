#pragma once

// One editing round: the tasks laid out in a fresh temporary directory, the user's editor run on
// them, and the edited values read back.

#include <vector>

#include "kelvo/src/client/commands/command_result.hpp"
#include "kelvo_lib/src/settings/settings.hpp"
#include "kelvo_lib/src/task/editable_task.hpp"

namespace kelvo {

// Lays the tasks out as "tasks.toml" or as one directory of field files per task (the client
// setting `edit_mode`), runs the editor and returns what it left. The temporary directory is
// gone when this returns, whatever the outcome.
Reported<std::vector<kelvo_lib::EditableTask>> edit_tasks(
    const kelvo_lib::Settings& settings, std::vector<kelvo_lib::EditableTask> tasks);

}  // namespace kelvo

#pragma once

// The "tasks.toml" document of an edit: one table per task, keyed by the task
// id.

#include <string>
#include <string_view>
#include <vector>

#include "kelvo_lib/src/error/library_error.hpp"
#include "kelvo_lib/src/task/editable_task.hpp"

namespace kelvo {

// The tables ordered by key text (so id 10 comes before id 9); of two tasks
// with one id the later one stays. Fails only for a path that is not valid
// UTF-8.
kelvo_lib::Result<std::string> write_tasks_toml(const std::vector<kelvo_lib::EditableTask>& tasks);

// The tasks of the edited document, ordered by table key text. The `id` inside
// each table names the task; nothing is compared with what was written.
kelvo_lib::Result<std::vector<kelvo_lib::EditableTask>> read_edited_tasks_toml(
    std::string_view document);

}  // namespace kelvo

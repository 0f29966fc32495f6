#pragma once

// The part of a task that the user may edit (edit, restart with editing).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "kelvo_lib/src/task/task.hpp"
#include "platform/debug/formatter.hpp"

namespace kelvo_lib {

struct EditableTask {
  std::uint64_t id = 0;
  // Keyed "command" wherever the record is written out.
  std::string original_command;
  std::filesystem::path path;
  std::optional<std::string> label;
  std::int32_t priority = 0;

  friend bool operator==(const EditableTask&, const EditableTask&) = default;
};

EditableTask editable_task_from_task(const Task& task);

// Writes the edited command, path, label and priority back into the task. The task keeps its
// id (the editable task's is not looked at) and everything else, `command` included.
void apply_editable_task(EditableTask editable, Task& task);

// EditableTask { id: 1, original_command: "...", path: "...", label: None, priority: 0 }
void debug_fmt(platform::debug::Formatter& f, const EditableTask& task);

}  // namespace kelvo_lib

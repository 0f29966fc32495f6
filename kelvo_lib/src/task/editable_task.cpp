#include "kelvo_lib/src/task/editable_task.hpp"

#include "platform/os/path_text.hpp"

namespace kelvo_lib {

EditableTask editable_task_from_task(const Task& task) {
  return EditableTask{
      .id = task.id,
      .original_command = task.original_command,
      .path = task.path,
      .label = task.label,
      .priority = task.priority,
  };
}

void apply_editable_task(EditableTask editable, Task& task) {
  task.original_command = std::move(editable.original_command);
  task.path = std::move(editable.path);
  task.label = std::move(editable.label);
  task.priority = editable.priority;
}

void debug_fmt(platform::debug::Formatter& f, const EditableTask& task) {
  platform::debug::StructBuilder(f, "EditableTask")
      .field("id", task.id)
      .field("original_command", task.original_command)
      .field("path", platform::os::DebugPath{task.path})
      .field("label", task.label)
      .field("priority", task.priority)
      .finish();
}

}  // namespace kelvo_lib

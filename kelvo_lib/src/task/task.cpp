#include "kelvo_lib/src/task/task.hpp"

#include "platform/os/path_text.hpp"

namespace kelvo_lib {

void debug_fmt(platform::debug::Formatter& f, const Task& task) {
  platform::debug::StructBuilder(f, "Task")
      .field("id", task.id)
      .field("original_command", task.original_command)
      .field("command", task.command)
      .field("path", platform::os::DebugPath{task.path})
      .field("envs", "hidden")
      .field("group", task.group)
      .field("dependencies", task.dependencies)
      .field("label", task.label)
      .field("status", task.status)
      .field("priority", task.priority)
      .finish();
}

}  // namespace kelvo_lib

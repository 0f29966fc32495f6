#include "kelvo/src/client/commands/wait_target.hpp"

#include <algorithm>

#include "platform/os/environment.hpp"

namespace kelvo {
namespace {

using kelvo_lib::TaskSelection;
using kelvo_lib::TaskStatus;

bool is_selected(const kelvo_lib::Task& task, const TaskSelection& selection) {
  if (const auto* ids = std::get_if<TaskSelection::TaskIds>(&selection.kind)) {
    return std::find(ids->ids.begin(), ids->ids.end(), task.id) != ids->ids.end();
  }
  if (const auto* group = std::get_if<TaskSelection::Group>(&selection.kind)) {
    return task.group == group->name;
  }
  return true;
}

template <typename... Kinds>
bool is_one_of(const TaskStatus& status) {
  return (std::holds_alternative<Kinds>(status.kind) || ...);
}

}  // namespace

std::vector<kelvo_lib::Task> select_tasks(const kelvo_lib::State& state,
                                          const TaskSelection& selection) {
  std::vector<kelvo_lib::Task> selected;
  for (const auto& [id, task] : state.tasks) {
    if (is_selected(task, selection))
      selected.push_back(task);
  }
  return selected;
}

bool is_done_without_success(const TaskStatus& status) {
  const auto* done = std::get_if<TaskStatus::Done>(&status.kind);
  return done != nullptr &&
         !std::holds_alternative<kelvo_lib::TaskResult::Success>(done->result.kind);
}

bool has_reached(WaitStatus target, const TaskStatus& status) {
  switch (target) {
    case WaitStatus::Done:
      return is_one_of<TaskStatus::Done>(status);
    case WaitStatus::Success:
      return is_one_of<TaskStatus::Done>(status) && !is_done_without_success(status);
    case WaitStatus::Queued:
      return is_one_of<TaskStatus::Queued, TaskStatus::Running, TaskStatus::Done>(status);
    case WaitStatus::Running:
      return is_one_of<TaskStatus::Running, TaskStatus::Done>(status);
  }
  return false;
}

std::chrono::milliseconds poll_interval() {
  // A hook for tests of `wait`: set to any valid Unicode text, even an empty one, the variable
  // shortens the pause so that a test needs no two-second steps. It is read before each pause.
  if (platform::os::unicode_environment_variable("ZUZOVU_TEST_ENV_VARIABLE")) {
    return std::chrono::milliseconds(250);
  }
  return std::chrono::milliseconds(2000);
}

}  // namespace kelvo

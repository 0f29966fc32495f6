#include "kelvo/src/client/commands/collect_task_ids.hpp"

namespace kelvo {

std::vector<std::uint64_t> collect_task_ids(const std::vector<kelvo_lib::EditableTask>& tasks) {
  std::vector<std::uint64_t> ids;
  ids.reserve(tasks.size());
  for (const kelvo_lib::EditableTask& task : tasks)
    ids.push_back(task.id);
  return ids;
}

}  // namespace kelvo

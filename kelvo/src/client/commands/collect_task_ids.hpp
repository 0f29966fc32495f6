#pragma once

#include <cstdint>
#include <vector>

#include "kelvo_lib/src/task/editable_task.hpp"

namespace kelvo {

// The ids of the tasks, in list order.
std::vector<std::uint64_t> collect_task_ids(const std::vector<kelvo_lib::EditableTask>& tasks);

}  // namespace kelvo

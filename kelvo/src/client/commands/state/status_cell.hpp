#pragma once

// The Status cell of a task: its state, or how it ended, in the colour that goes with it.

#include "client/style/output_style.hpp"
#include "platform/table/cell.hpp"
#include "task/task_status.hpp"

namespace kelvo {

platform::table::Cell status_cell(const kelvo_lib::TaskStatus& status, const OutputStyle& style);

}  // namespace kelvo

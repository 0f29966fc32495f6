#pragma once

// The Status cell of a task: its state, or how it ended, in the colour that goes with it.

#include "kelvo/src/client/style/output_style.hpp"
#include "kelvo_lib/src/task/task_status.hpp"
#include "platform/table/cell.hpp"

namespace kelvo {

platform::table::Cell status_cell(const kelvo_lib::TaskStatus& status, const OutputStyle& style);

}  // namespace kelvo

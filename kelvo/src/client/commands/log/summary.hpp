#pragma once

// What the log command prints above a task's output: a box with the task's id and how it
// stands, and a table of its command, path, label and times.

#include <cstdint>
#include <optional>
#include <string>

#include "kelvo/src/client/style/output_style.hpp"
#include "kelvo_lib/src/task/task.hpp"
#include "platform/table/table.hpp"

namespace kelvo {

struct ResultText {
  std::string text;
  Color color;
};

// How a started task stands; nothing for a task that has not started.
std::optional<ResultText> result_text(const kelvo_lib::TaskStatus& status);

// Both tables of a started task, as they are rendered for `terminal`, each followed by "\n".
std::string task_summary_text(const kelvo_lib::Task& task, const OutputStyle& style,
                              const platform::table::Terminal& terminal);

// Writes the summary of a started task to standard error.
void write_task_summary(const kelvo_lib::Task& task, const OutputStyle& style);

// The blank line and the "output:" line above a task's output, with " (last N lines)" when only
// the last lines follow.
std::string output_heading(const OutputStyle& style, std::optional<std::uint64_t> last_lines);

}  // namespace kelvo

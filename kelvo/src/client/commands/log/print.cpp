#include "kelvo/src/client/commands/log/print.hpp"

#include "kelvo/src/client/commands/log/summary.hpp"

namespace kelvo {

void print_task_log(const kelvo_lib::TaskLogResponse& entry, const OutputStyle& style,
                    const kelvo_lib::Settings& settings, std::optional<std::uint64_t> lines) {
  if (!result_text(entry.task.status))
    return;
  write_task_summary(entry.task, style);
  if (settings.client.read_local_logs) {
    copy_local_output(entry.task.id, style, settings, lines);
  } else {
    copy_remote_output(entry, style, lines);
  }
}

}  // namespace kelvo

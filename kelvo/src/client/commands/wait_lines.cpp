#include "kelvo/src/client/commands/wait_lines.hpp"

#include <fmt/format.h>

#include "platform/log/writer_sink.hpp"
#include "platform/os/standard_output.hpp"

namespace kelvo {
namespace {

using kelvo_lib::TaskResult;
using kelvo_lib::TaskStatus;

std::string id_text(const OutputStyle& style, std::uint64_t id) {
  return styled_number_text(style.enabled, id);
}

// Green for a running or successful task, red for any other end, white for the rest.
Color outcome_color(const TaskStatus& status) {
  if (std::holds_alternative<TaskStatus::Running>(status.kind))
    return Color::Green;
  if (const auto* done = std::get_if<TaskStatus::Done>(&status.kind)) {
    return std::holds_alternative<TaskResult::Success>(done->result.kind) ? Color::Green
                                                                          : Color::Red;
  }
  return Color::White;
}

bool is_active(const TaskStatus& status) {
  return std::holds_alternative<TaskStatus::Running>(status.kind) ||
         std::holds_alternative<TaskStatus::Paused>(status.kind);
}

struct ResultSentence {
  const OutputStyle& style;
  std::string id;

  std::string operator()(const TaskResult::Success&) const {
    return fmt::format("Task {} succeeded with {}", id, style_text(style, "0", Color::Green));
  }
  std::string operator()(const TaskResult::Failed& failed) const {
    return fmt::format(
        "Task {} failed with {}", id,
        style_text(style, std::to_string(failed.exit_code), Color::Red, Attribute::Bold));
  }
  std::string operator()(const TaskResult::FailedToSpawn&) const {
    return fmt::format("Task {} {}", id, style_text(style, "failed to spawn", Color::Red));
  }
  std::string operator()(const TaskResult::Killed&) const {
    return fmt::format("Task {} has been {}", id, style_text(style, "killed", Color::Red));
  }
  std::string operator()(const TaskResult::Errored&) const {
    return fmt::format("Task {} experienced an {}.", id,
                       style_text(style, "IO error", Color::Red, Attribute::Bold));
  }
  std::string operator()(const TaskResult::DependencyFailed&) const {
    return fmt::format("Task {} failed due to {}", id,
                       style_text(style, "failed dependencies", Color::Red));
  }
};

void print_line(const std::string& text) {
  platform::os::print_standard_output(
      fmt::format("{} - {}\n", platform::log::local_time_of_day(), text));
}

}  // namespace

std::optional<std::string> new_task_text(const kelvo_lib::Task& task, const OutputStyle& style,
                                         bool first_poll) {
  const std::string status = styled_status_text(style, task.status, outcome_color(task.status));
  if (!first_poll)
    return fmt::format("New task {} with status {}", id_text(style, task.id), status);
  if (!is_active(task.status))
    return std::nullopt;
  return fmt::format("Found active Task {} with status {}", id_text(style, task.id), status);
}

std::string status_change_text(const TaskStatus& previous, const kelvo_lib::Task& task,
                               const OutputStyle& style) {
  if (const auto* done = std::get_if<TaskStatus::Done>(&task.status.kind)) {
    return std::visit(ResultSentence{style, id_text(style, task.id)}, done->result.kind);
  }
  const Color new_color =
      std::holds_alternative<TaskStatus::Running>(task.status.kind) ? Color::Green : Color::White;
  return fmt::format("Task {} changed from {} to {}", id_text(style, task.id),
                     styled_status_text(style, previous, outcome_color(previous)),
                     styled_status_text(style, task.status, new_color));
}

void log_new_task(const kelvo_lib::Task& task, const OutputStyle& style, bool first_poll) {
  if (auto text = new_task_text(task, style, first_poll))
    print_line(*text);
}

void log_status_change(TaskStatus previous, const kelvo_lib::Task& task, const OutputStyle& style) {
  print_line(status_change_text(previous, task, style));
}

}  // namespace kelvo

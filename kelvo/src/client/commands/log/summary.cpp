#include "kelvo/src/client/commands/log/summary.hpp"

#include <fmt/format.h>
#include <variant>

#include "platform/os/path_text.hpp"
#include "platform/os/standard_error.hpp"
#include "platform/time/rfc2822.hpp"
#include "platform/time/rfc3339.hpp"

namespace kelvo {
namespace {

using kelvo_lib::TaskResult;
using kelvo_lib::TaskStatus;
using platform::table::Alignment;
using platform::table::Cell;
using platform::table::ColumnStyle;
using platform::table::Row;
using platform::table::Table;

ResultText done_text(const TaskResult& result) {
  return std::visit(
      [](const auto& kind) -> ResultText {
        using Kind = std::decay_t<decltype(kind)>;
        if constexpr (std::is_same_v<Kind, TaskResult::Success>) {
          return {"completed successfully", Color::Green};
        } else if constexpr (std::is_same_v<Kind, TaskResult::Failed>) {
          return {fmt::format("failed with exit code {}", kind.exit_code), Color::Red};
        } else if constexpr (std::is_same_v<Kind, TaskResult::FailedToSpawn>) {
          return {"Failed to spawn", Color::Red};
        } else if constexpr (std::is_same_v<Kind, TaskResult::Killed>) {
          return {"killed by system or user", Color::Red};
        } else if constexpr (std::is_same_v<Kind, TaskResult::Errored>) {
          return {"some IO error.\n Check daemon log.", Color::Red};
        } else {
          return {"dependency failed", Color::Red};
        }
      },
      result.kind);
}

// A year that the RFC 2822 form cannot hold only comes from a faulty daemon; it is still shown.
std::string time_text(const platform::time::DateTime& time) {
  return platform::time::format_rfc2822(time).value_or(platform::time::format_rfc3339(time));
}

Table headline_box(const kelvo_lib::Task& task, const ResultText& result,
                   const OutputStyle& style) {
  Table table;
  table.set_header(
      {styled_cell(style, fmt::format("Task {}: ", task.id), std::nullopt, Attribute::Bold),
       styled_cell(style, result.text, result.color)});
  table.set_borders(platform::table::Borders::header_box());
  table.force_styling(style.enabled);
  return table;
}

Table details_table(const kelvo_lib::Task& task, const OutputStyle& style) {
  Table table;
  table.set_column_style(0, ColumnStyle{0, 0, Alignment::Right});
  table.set_column_style(1, ColumnStyle{1, 1, Alignment::Left});
  const auto add = [&](const char* label, std::string value) {
    table.add_row(
        Row{{styled_cell(style, label, std::nullopt, Attribute::Bold), Cell{std::move(value), {}}},
            std::nullopt});
  };
  add("Command:", task.command);
  add("Path:", platform::os::path_to_lossy_text(task.path));
  if (task.label)
    add("Label:", *task.label);
  std::visit(
      [&](const auto& status) {
        if constexpr (requires { status.start; })
          add("Start:", time_text(status.start));
        if constexpr (requires { status.end; })
          add("End:", time_text(status.end));
      },
      task.status.kind);
  return table;
}

}  // namespace

std::optional<ResultText> result_text(const TaskStatus& status) {
  if (std::holds_alternative<TaskStatus::Running>(status.kind)) {
    return ResultText{"running", Color::Yellow};
  }
  if (std::holds_alternative<TaskStatus::Paused>(status.kind)) {
    return ResultText{"paused", Color::White};
  }
  if (const auto* done = std::get_if<TaskStatus::Done>(&status.kind)) {
    return done_text(done->result);
  }
  return std::nullopt;
}

std::string task_summary_text(const kelvo_lib::Task& task, const OutputStyle& style,
                              const platform::table::Terminal& terminal) {
  const std::optional<ResultText> result = result_text(task.status);
  if (!result)
    return {};
  return fmt::format("{}\n{}\n", headline_box(task, *result, style).render(terminal),
                     details_table(task, style).render(terminal));
}

void write_task_summary(const kelvo_lib::Task& task, const OutputStyle& style) {
  platform::os::print_standard_error(
      task_summary_text(task, style, platform::table::Terminal::standard_output()));
}

std::string output_heading(const OutputStyle& style, std::optional<std::uint64_t> last_lines) {
  const std::string suffix = last_lines ? fmt::format(" (last {} lines)", *last_lines) : "";
  return fmt::format("\n{}{}\n", style_text(style, "output:", Color::Green, Attribute::Bold),
                     suffix);
}

}  // namespace kelvo

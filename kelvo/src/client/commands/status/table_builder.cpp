#include "kelvo/src/client/commands/status/table_builder.hpp"

#include <algorithm>
#include <array>
#include <fmt/format.h>
#include <optional>

#include "kelvo/src/client/commands/status/status_cell.hpp"
#include "kelvo/src/client/commands/status/status_times.hpp"
#include "platform/os/path_text.hpp"

namespace kelvo {
namespace {

using kelvo_lib::Task;
using kelvo_lib::TaskStatus;
using platform::table::Cell;
using platform::time::DateTime;

const std::optional<DateTime>& scheduled_enqueue(const Task& task) {
  static const std::optional<DateTime> kNone;
  const auto* stashed = std::get_if<TaskStatus::Stashed>(&task.status.kind);
  return stashed ? stashed->enqueue_at : kNone;
}

std::optional<DateTime> start_of(const TaskStatus& status) {
  if (const auto* running = std::get_if<TaskStatus::Running>(&status.kind))
    return running->start;
  if (const auto* paused = std::get_if<TaskStatus::Paused>(&status.kind))
    return paused->start;
  if (const auto* done = std::get_if<TaskStatus::Done>(&status.kind))
    return done->start;
  return std::nullopt;
}

std::optional<DateTime> end_of(const TaskStatus& status) {
  if (const auto* done = std::get_if<TaskStatus::Done>(&status.kind))
    return done->end;
  return std::nullopt;
}

void show_columns_the_tasks_need(std::span<const Task* const> tasks, ColumnVisibility& visibility) {
  const auto any = [&](auto predicate) {
    return std::any_of(tasks.begin(), tasks.end(),
                       [&](const Task* task) { return predicate(*task); });
  };
  visibility.priority |= any([](const Task& task) { return task.priority != 0; });
  visibility.enqueue_at |=
      any([](const Task& task) { return scheduled_enqueue(task).has_value(); });
  visibility.dependencies |= any([](const Task& task) { return !task.dependencies.empty(); });
  visibility.label |= any([](const Task& task) { return task.label.has_value(); });
}

constexpr std::size_t kColumnCount = 10;

std::vector<Cell> header_cells(const ColumnVisibility& visibility) {
  const std::array<std::pair<bool, const char*>, kColumnCount> columns{{
      {visibility.id, "Id"},
      {visibility.status, "Status"},
      {visibility.priority, "Prio"},
      {visibility.enqueue_at, "Enqueue At"},
      {visibility.dependencies, "Deps"},
      {visibility.label, "Label"},
      {visibility.command, "Command"},
      {visibility.path, "Path"},
      {visibility.start, "Start"},
      {visibility.end, "End"},
  }};
  std::vector<Cell> cells;
  for (const auto& [shown, header] : columns) {
    if (shown)
      cells.push_back(Cell{header, {}});
  }
  return cells;
}

class RowBuilder {
 public:
  RowBuilder(const ColumnVisibility& visibility, const kelvo_lib::ClientSettings& settings,
             const OutputStyle& style, const StatusTimes& times)
      : visibility_(visibility), settings_(settings), style_(style), times_(times) {}

  platform::Expected<std::vector<Cell>, platform::log::Report> cells(const Task& task) const {
    std::vector<Cell> cells;
    cells.reserve(kColumnCount);
    const auto add = [&](bool shown, std::string text) {
      if (shown)
        cells.push_back(Cell{std::move(text), {}});
    };
    add(visibility_.id, std::to_string(task.id));
    if (visibility_.status)
      cells.push_back(status_cell(task.status, style_));
    add(visibility_.priority, std::to_string(task.priority));
    if (visibility_.enqueue_at) {
      auto text = time_text(scheduled_enqueue(task), &StatusTimes::enqueue_at);
      if (!text)
        return platform::Unexpected{std::move(text).error()};
      add(true, std::move(*text));
    }
    add(visibility_.dependencies, fmt::format("{}", fmt::join(task.dependencies, ", ")));
    add(visibility_.label, task.label.value_or(""));
    add(visibility_.command,
        settings_.show_expanded_aliases ? task.command : task.original_command);
    add(visibility_.path, platform::os::path_to_lossy_text(task.path));
    for (const auto& [shown, time] : {std::pair{visibility_.start, start_of(task.status)},
                                      std::pair{visibility_.end, end_of(task.status)}}) {
      if (!shown)
        continue;
      auto text = time_text(time, &StatusTimes::start_or_end);
      if (!text)
        return platform::Unexpected{std::move(text).error()};
      add(true, std::move(*text));
    }
    return cells;
  }

 private:
  using TimeText = platform::Expected<std::string, platform::log::Report> (StatusTimes::*)(
      const DateTime&) const;

  platform::Expected<std::string, platform::log::Report> time_text(
      const std::optional<DateTime>& time, TimeText format) const {
    if (!time)
      return std::string();
    return (times_.*format)(*time);
  }

  const ColumnVisibility& visibility_;
  const kelvo_lib::ClientSettings& settings_;
  const OutputStyle& style_;
  const StatusTimes& times_;
};

}  // namespace

platform::Expected<platform::table::Table, platform::log::Report> build_status_table(
    std::span<const Task* const> tasks, ColumnVisibility visibility,
    const kelvo_lib::ClientSettings& settings, const OutputStyle& style, const Clock& clock) {
  if (!visibility.explicitly_selected && !tasks.empty()) {
    show_columns_the_tasks_need(tasks, visibility);
  }
  platform::table::Table table;
  table.set_borders(platform::table::Borders::horizontal_rules());
  table.force_styling(style.enabled);
  table.set_header(header_cells(visibility));

  const StatusTimes times(settings, clock());
  const RowBuilder rows(visibility, settings, style, times);
  std::optional<std::size_t> max_height;
  if (settings.max_status_lines) {
    max_height = std::max<std::size_t>(static_cast<std::size_t>(*settings.max_status_lines), 1);
  }
  table.reserve_rows(tasks.size());
  for (const Task* task : tasks) {
    auto cells = rows.cells(*task);
    if (!cells)
      return platform::Unexpected{std::move(cells).error()};
    table.add_row(platform::table::Row{std::move(*cells), max_height});
  }
  return table;
}

platform::Expected<platform::table::Table, platform::log::Report> build_status_table(
    const std::vector<Task>& tasks, ColumnVisibility visibility,
    const kelvo_lib::ClientSettings& settings, const OutputStyle& style, const Clock& clock) {
  std::vector<const Task*> refs(tasks.size());
  std::transform(tasks.begin(), tasks.end(), refs.begin(), [](const Task& task) { return &task; });
  return build_status_table(refs, visibility, settings, style, clock);
}

}  // namespace kelvo

#include "kelvo/src/client/commands/status/table_builder.hpp"

#include "platform/os/scoped_env_test_support.hpp"
#include "platform/time/scoped_time_zone_test_support.hpp"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

using kelvo_lib::Task;
using kelvo_lib::TaskResult;
using kelvo_lib::TaskStatus;
using platform::table::Cell;
using platform::time::DateTime;

// Noon of 2026-07-15 in a zone at UTC+2 that day; the day began at 2026-07-14T22:00:00Z.
constexpr std::int64_t kDayStart = 1784066400;
const char* const kZone = platform::time::kZoneWithDst;

DateTime at(std::int64_t unix_seconds, std::uint32_t nanosecond = 0) {
  return *DateTime::from_unix(unix_seconds, nanosecond, 7200);
}

DateTime noon() {
  return at(kDayStart + 14 * 3600);
}

Task task_with(TaskStatus status) {
  Task task;
  task.id = 3;
  task.original_command = "ls";
  task.command = "ls --color";
  task.path = "/srv/work";
  task.group = "default";
  task.status = std::move(status);
  return task;
}

TaskStatus done(TaskResult result) {
  return TaskStatus{
      TaskStatus::Done{at(kDayStart), at(kDayStart + 60), at(kDayStart + 120), std::move(result)}};
}

std::vector<std::string> texts(const std::vector<Cell>& cells) {
  std::vector<std::string> result;
  for (const Cell& cell : cells)
    result.push_back(cell.text);
  return result;
}

platform::table::Table build(const std::vector<Task>& tasks, ColumnVisibility visibility = {},
                             const kelvo_lib::ClientSettings& settings = {},
                             OutputStyle style = {}) {
  auto table = build_status_table(tasks, visibility, settings, style, noon);
  EXPECT_TRUE(table) << table.error().layout(platform::log::ReportLayout::Plain);
  return std::move(table).value();
}

// The columns a query named, in any order.
ColumnVisibility selected(std::initializer_list<bool ColumnVisibility::*> columns) {
  ColumnVisibility visibility{true,  false, false, false, false, false,
                              false, false, false, false, false};
  for (bool ColumnVisibility::*column : columns)
    visibility.*column = true;
  return visibility;
}

class StatusTable : public testing::Test {
 protected:
  platform::time::ScopedTimeZone zone_{kZone};
};

TEST_F(StatusTable, ColumnsShownByDefaultAndByData) {
  const Task plain = task_with(TaskStatus{TaskStatus::Queued{at(kDayStart)}});
  Task prioritised = plain;
  prioritised.priority = -1;
  Task scheduled = plain;
  scheduled.status = TaskStatus{TaskStatus::Stashed{at(kDayStart + 3600)}};
  Task dependent = plain;
  dependent.dependencies = {1, 2};
  Task labelled = plain;
  labelled.label = "";
  const struct {
    std::vector<Task> tasks;
    std::vector<std::string> header;
    std::vector<std::string> second_row;
  } cases[] = {
      {{plain, plain},
       {"Id", "Status", "Command", "Path", "Start", "End"},
       {"3", "Queued", "ls", "/srv/work", "", ""}},
      {{plain, prioritised},
       {"Id", "Status", "Prio", "Command", "Path", "Start", "End"},
       {"3", "Queued", "-1", "ls", "/srv/work", "", ""}},
      {{plain, scheduled},
       {"Id", "Status", "Enqueue At", "Command", "Path", "Start", "End"},
       {"3", "Stashed", "01:00:00", "ls", "/srv/work", "", ""}},
      {{plain, dependent},
       {"Id", "Status", "Deps", "Command", "Path", "Start", "End"},
       {"3", "Queued", "1, 2", "ls", "/srv/work", "", ""}},
      {{plain, labelled},
       {"Id", "Status", "Label", "Command", "Path", "Start", "End"},
       {"3", "Queued", "", "ls", "/srv/work", "", ""}},
      {{plain, task_with(TaskStatus{TaskStatus::Running{at(kDayStart), at(kDayStart + 5)}})},
       {"Id", "Status", "Command", "Path", "Start", "End"},
       {"3", "Running", "ls", "/srv/work", "00:00:05", ""}},
  };
  for (const auto& c : cases) {
    const auto table = build(c.tasks);
    EXPECT_EQ(texts(*table.header()), c.header);
    EXPECT_EQ(texts(table.rows()[1].cells), c.second_row);
    EXPECT_EQ(table.rows()[1].max_height, std::nullopt);
  }
}

TEST_F(StatusTable, ExplicitSelectionsAreKeptAsGiven) {
  Task task = task_with(done(TaskResult{TaskResult::Success{}}));
  task.priority = 5;
  task.dependencies = {1};
  const auto ordered = build({task}, selected({&ColumnVisibility::end, &ColumnVisibility::id}));
  EXPECT_EQ(texts(*ordered.header()), (std::vector<std::string>{"Id", "End"}));
  EXPECT_EQ(texts(ordered.rows()[0].cells), (std::vector<std::string>{"3", "00:02:00"}));

  const auto labels = build({task}, selected({&ColumnVisibility::label}));
  EXPECT_EQ(texts(*labels.header()), (std::vector<std::string>{"Label"}));
  EXPECT_EQ(texts(labels.rows()[0].cells), (std::vector<std::string>{""}));
}

TEST_F(StatusTable, StatusCellsAndColours) {
  platform::os::ScopedEnv env;
  env.set("NO_COLOR", std::nullopt);
  const TaskStatus queued{TaskStatus::Queued{at(kDayStart)}};
  const struct {
    TaskStatus status;
    std::string text;
    std::uint8_t colour;
    std::uint8_t dark_colour;
  } cases[] = {
      {TaskStatus{TaskStatus::Locked{queued}}, "Locked", 15, 15},
      {TaskStatus{TaskStatus::Stashed{}}, "Stashed", 11, 3},
      {queued, "Queued", 11, 3},
      {TaskStatus{TaskStatus::Running{at(kDayStart), at(kDayStart)}}, "Running", 10, 2},
      {TaskStatus{TaskStatus::Paused{at(kDayStart), at(kDayStart)}}, "Paused", 15, 15},
      {done(TaskResult{TaskResult::Success{}}), "Success", 10, 2},
      {done(TaskResult{TaskResult::Failed{2}}), "Failed (2)", 9, 1},
      {done(TaskResult{TaskResult::Failed{-1}}), "Failed (-1)", 9, 1},
      {done(TaskResult{TaskResult::FailedToSpawn{"no such file"}}), "Failed to spawn", 9, 1},
      {done(TaskResult{TaskResult::Killed{}}), "Killed", 9, 1},
      {done(TaskResult{TaskResult::Errored{}}), "Errored", 9, 1},
      {done(TaskResult{TaskResult::DependencyFailed{}}), "Dependency failed", 9, 1},
  };
  for (const auto& c : cases) {
    const std::vector<Task> tasks{task_with(c.status)};
    const Cell plain = build(tasks, {}, {}, OutputStyle{false, true}).rows()[0].cells[1];
    const Cell normal = build(tasks, {}, {}, OutputStyle{true, false}).rows()[0].cells[1];
    const Cell dark = build(tasks, {}, {}, OutputStyle{true, true}).rows()[0].cells[1];
    EXPECT_EQ(plain, (Cell{c.text, {}}));
    EXPECT_EQ(normal, (Cell{c.text, {c.colour, false}}));
    EXPECT_EQ(dark, (Cell{c.text, {c.dark_colour, false}}));
  }
  // Styling on forces the colours into output that is not a terminal.
  const auto table = build({task_with(queued)}, {}, {}, OutputStyle{true, false});
  EXPECT_NE(table.render(platform::table::Terminal{false, std::nullopt})
                .find("\x1b[38;5;11mQueued\x1b[0m"),
            std::string::npos);
}

TEST_F(StatusTable, ShortAndLongTimes) {
  const auto start_cell = [](DateTime start) {
    const Task task = task_with(TaskStatus{TaskStatus::Running{start, start}});
    return build({task}).rows()[0].cells[4].text;
  };
  const auto enqueue_cell = [](DateTime enqueue_at) {
    const Task task = task_with(TaskStatus{TaskStatus::Stashed{enqueue_at}});
    return build({task}).rows()[0].cells[2].text;
  };
  EXPECT_EQ(start_cell(at(kDayStart - 1)), "2026-07-14\n23:59:59");
  EXPECT_EQ(start_cell(at(kDayStart)), "00:00:00");
  EXPECT_EQ(start_cell(at(kDayStart + 86400 + 5)), "00:00:05");
  EXPECT_EQ(enqueue_cell(at(kDayStart - 86400 * 3)), "00:00:00");
  EXPECT_EQ(enqueue_cell(at(kDayStart + 86400)), "00:00:00");
  EXPECT_EQ(enqueue_cell(at(kDayStart + 86400, 1)), "2026-07-16\n00:00:00");
}

TEST_F(StatusTable, InvalidTimeFormatIsReportedWhenUsed) {
  kelvo_lib::ClientSettings settings;
  settings.status_datetime_format = "%Y %Q";
  const Task today = task_with(TaskStatus{TaskStatus::Running{at(kDayStart), at(kDayStart)}});
  EXPECT_TRUE(build_status_table({today}, {}, settings, {}, noon));
  const Task yesterday =
      task_with(TaskStatus{TaskStatus::Running{at(kDayStart), at(kDayStart - 1)}});
  const auto table = build_status_table({today, yesterday}, {}, settings, {}, noon);
  ASSERT_FALSE(table);
  EXPECT_EQ(table.error().chain(),
            (std::vector<std::string>{
                "Invalid time format '%Y %Q' in client setting status_datetime_format",
                "unknown conversion '%Q'"}));
}

TEST_F(StatusTable, MaxStatusLinesAndCommands) {
  Task task = task_with(TaskStatus{TaskStatus::Queued{at(kDayStart)}});
  task.original_command = "echo a\necho b\necho c";
  for (const std::uint64_t lines : {0, 1}) {
    kelvo_lib::ClientSettings settings;
    settings.max_status_lines = lines;
    EXPECT_EQ(build({task}, {}, settings).render(platform::table::Terminal{false, std::nullopt}),
              "────────────────────────────────────────────\n"
              " Id  Status  Command  Path       Start  End \n"
              "════════════════════════════════════════════\n"
              " 3   Queued  echo a…  /srv/work             \n"
              "────────────────────────────────────────────");
  }
  kelvo_lib::ClientSettings expanded;
  expanded.show_expanded_aliases = true;
  EXPECT_EQ(build({task}, {}, expanded).rows()[0].cells[2].text, "ls --color");
}

}  // namespace
}  // namespace kelvo

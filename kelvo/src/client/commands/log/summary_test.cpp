#include "kelvo/src/client/commands/log/summary.hpp"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

using kelvo_lib::Task;
using kelvo_lib::TaskResult;
using kelvo_lib::TaskStatus;
using platform::time::DateTime;

const platform::table::Terminal kPipe{false, std::nullopt};

DateTime at(unsigned hour, unsigned minute) {
  return *DateTime::from_local_fields({{2003, 7, 1}, hour, minute, 37, 0}, 7200);
}

TaskStatus done(TaskResult::Kind result) {
  return {TaskStatus::Done{at(10, 0), at(10, 50), at(10, 52), TaskResult{std::move(result)}}};
}

Task task(std::uint64_t id, TaskStatus status, std::optional<std::string> label = std::nullopt) {
  Task task;
  task.id = id;
  task.command = "make all";
  task.original_command = "m";
  task.path = "/srv/build";
  task.label = std::move(label);
  task.status = std::move(status);
  return task;
}

TEST(LogSummary, DoneTaskWithLabelShowsBoxAndEveryDetail) {
  EXPECT_EQ(
      task_summary_text(task(3, done(TaskResult::Success{}), "nightly"), OutputStyle{}, kPipe),
      "┌───────────────────────────────────┐\n"
      "│ Task 3:    completed successfully │\n"
      "└───────────────────────────────────┘\n"
      "Command: make all                       \n"
      "   Path: /srv/build                     \n"
      "  Label: nightly                        \n"
      "  Start: Tue, 1 Jul 2003 10:50:37 +0200 \n"
      "    End: Tue, 1 Jul 2003 10:52:37 +0200 \n");
}

TEST(LogSummary, RunningTaskHasNeitherLabelNorEnd) {
  const TaskStatus running{TaskStatus::Running{at(9, 0), at(9, 30)}};
  EXPECT_EQ(task_summary_text(task(12, running), OutputStyle{}, kPipe),
            "┌─────────────────────┐\n"
            "│ Task 12:    running │\n"
            "└─────────────────────┘\n"
            "Command: make all                       \n"
            "   Path: /srv/build                     \n"
            "  Start: Tue, 1 Jul 2003 09:30:37 +0200 \n");
}

TEST(LogSummary, ResultTextsByStatus) {
  struct Case {
    TaskStatus status;
    std::optional<std::string> text;
    Color color;
  };
  const Case cases[] = {
      {{TaskStatus::Running{at(1, 0), at(1, 1)}}, "running", Color::Yellow},
      {{TaskStatus::Paused{at(1, 0), at(1, 1)}}, "paused", Color::White},
      {done(TaskResult::Success{}), "completed successfully", Color::Green},
      {done(TaskResult::Failed{-3}), "failed with exit code -3", Color::Red},
      {done(TaskResult::FailedToSpawn{"no such file"}), "Failed to spawn", Color::Red},
      {done(TaskResult::Killed{}), "killed by system or user", Color::Red},
      {done(TaskResult::Errored{}), "some IO error.\n Check daemon log.", Color::Red},
      {done(TaskResult::DependencyFailed{}), "dependency failed", Color::Red},
      {{TaskStatus::Queued{at(1, 0)}}, std::nullopt, Color::White},
      {{TaskStatus::Stashed{}}, std::nullopt, Color::White},
      {{TaskStatus::Locked{TaskStatus{TaskStatus::Queued{at(1, 0)}}}}, std::nullopt, Color::White},
  };
  for (const Case& c : cases) {
    const auto result = result_text(c.status);
    ASSERT_EQ(result.has_value(), c.text.has_value()) << c.status.name();
    if (!result)
      continue;
    EXPECT_EQ(result->text, *c.text);
    EXPECT_EQ(result->color, c.color) << result->text;
  }
}

TEST(LogSummary, TasksThatHaveNotStartedHaveNoSummary) {
  EXPECT_EQ(task_summary_text(task(1, {TaskStatus::Queued{at(1, 0)}}), OutputStyle{}, kPipe), "");
}

TEST(LogSummary, StylingIsForcedOnTheBoxOnly) {
  const std::string text =
      task_summary_text(task(5, done(TaskResult::Killed{})), OutputStyle{true, false}, kPipe);
  const std::size_t details = text.find("Command:");
  ASSERT_NE(details, std::string::npos);
  EXPECT_NE(text.substr(0, details).find("\x1b["), std::string::npos);
  EXPECT_EQ(text.substr(details).find("\x1b["), std::string::npos);
}

TEST(LogSummary, OutputHeading) {
  EXPECT_EQ(output_heading(OutputStyle{}, std::nullopt), "\noutput:\n");
  EXPECT_EQ(output_heading(OutputStyle{}, 15), "\noutput: (last 15 lines)\n");
}

}  // namespace
}  // namespace kelvo

#include "kelvo/src/client/commands/wait_lines.hpp"
#include "kelvo/src/client/commands/wait_target.hpp"
#include "platform/os/platform_test_support.hpp"
#include "platform/os/scoped_env_test_support.hpp"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

using kelvo_lib::Task;
using kelvo_lib::TaskResult;
using kelvo_lib::TaskSelection;
using kelvo_lib::TaskStatus;

TaskStatus done(TaskResult::Kind result) {
  return {TaskStatus::Done{{}, {}, {}, {result}}};
}
const TaskStatus kLocked{TaskStatus::Locked{TaskStatus{TaskStatus::Queued{}}}};
const TaskStatus kStashed{TaskStatus::Stashed{}};
const TaskStatus kQueued{TaskStatus::Queued{}};
const TaskStatus kRunning{TaskStatus::Running{}};
const TaskStatus kPaused{TaskStatus::Paused{}};
const TaskStatus kSucceeded = done(TaskResult::Success{});
const TaskStatus kFailed = done(TaskResult::Failed{3});

Task task(std::uint64_t id, TaskStatus status, std::string group = "default") {
  Task task;
  task.id = id;
  task.group = std::move(group);
  task.status = std::move(status);
  return task;
}

TEST(WaitTarget, EachTargetIsReachedByItsStatuses) {
  // Locked, Stashed, Queued, Running, Paused, Done(Success), Done(Failed)
  const std::vector<TaskStatus> statuses{kLocked, kStashed,   kQueued, kRunning,
                                         kPaused, kSucceeded, kFailed};
  const std::vector<std::pair<WaitStatus, std::vector<bool>>> cases{
      {WaitStatus::Done, {false, false, false, false, false, true, true}},
      {WaitStatus::Success, {false, false, false, false, false, true, false}},
      {WaitStatus::Queued, {false, false, true, true, false, true, true}},
      {WaitStatus::Running, {false, false, false, true, false, true, true}},
  };
  for (const auto& [target, reached] : cases) {
    for (std::size_t i = 0; i < statuses.size(); ++i) {
      EXPECT_EQ(has_reached(target, statuses[i]), reached[i])
          << platform::debug::to_debug(target) << " " << platform::debug::to_debug(statuses[i]);
    }
  }
  EXPECT_TRUE(is_done_without_success(done(TaskResult::Killed{})));
  EXPECT_FALSE(is_done_without_success(kSucceeded));
  EXPECT_FALSE(is_done_without_success(kRunning));
}

TEST(WaitTarget, SelectionTakesEachTaskOnceInIdOrder) {
  kelvo_lib::State state;
  for (const auto& t : {task(1, kQueued), task(3, kRunning, "build"), task(5, kPaused, "Default")})
    state.tasks.emplace(t.id, t);
  auto ids = [&](TaskSelection::Kind kind) {
    std::vector<std::uint64_t> found;
    for (const Task& t : select_tasks(state, {std::move(kind)}))
      found.push_back(t.id);
    return found;
  };
  EXPECT_EQ(ids(TaskSelection::TaskIds{{5, 7, 1, 5}}), (std::vector<std::uint64_t>{1, 5}));
  EXPECT_EQ(ids(TaskSelection::TaskIds{{7}}), std::vector<std::uint64_t>{});
  EXPECT_EQ(ids(TaskSelection::Group{"default"}), std::vector<std::uint64_t>{1});
  EXPECT_EQ(ids(TaskSelection::All{}), (std::vector<std::uint64_t>{1, 3, 5}));
}

TEST(WaitTarget, PollIntervalIsShortOnlyForAValidTestVariable) {
  const char* name = "ZUZOVU_TEST_ENV_VARIABLE";
  const std::vector<std::pair<std::optional<std::string>, int>> cases{
      {std::nullopt, 2000},
      {"", 250},
      {"1", 250},
      {std::string(platform::os::testing::kNotUnicode), 2000}};
  for (const auto& [value, milliseconds] : cases) {
    platform::os::ScopedEnv env;
    env.set(name, value);
    EXPECT_EQ(poll_interval(), std::chrono::milliseconds(milliseconds)) << value.value_or("unset");
  }
}

TEST(WaitLines, FirstPollAnnouncesOnlyActiveTasks) {
  const OutputStyle plain;
  EXPECT_EQ(new_task_text(task(4, kRunning), plain, true),
            "Found active Task 4 with status Running");
  EXPECT_EQ(new_task_text(task(4, kPaused), plain, true), "Found active Task 4 with status Paused");
  for (const auto& status : {kQueued, kLocked, kSucceeded}) {
    EXPECT_EQ(new_task_text(task(4, status), plain, true), std::nullopt);
  }
  EXPECT_EQ(new_task_text(task(4, kStashed), plain, false), "New task 4 with status Stashed");
  EXPECT_EQ(new_task_text(task(4, kFailed), plain, false), "New task 4 with status Done");
}

TEST(WaitLines, ChangesAndResultsReadAsSentences) {
  const OutputStyle plain;
  const std::vector<std::pair<TaskStatus, std::string>> cases{
      {kRunning, "Task 9 changed from Queued to Running"},
      {kQueued, "Task 9 changed from Queued to Queued"},
      {kSucceeded, "Task 9 succeeded with 0"},
      {kFailed, "Task 9 failed with 3"},
      {done(TaskResult::FailedToSpawn{"no such file"}), "Task 9 failed to spawn"},
      {done(TaskResult::Killed{}), "Task 9 has been killed"},
      {done(TaskResult::Errored{}), "Task 9 experienced an IO error."},
      {done(TaskResult::DependencyFailed{}), "Task 9 failed due to failed dependencies"},
  };
  for (const auto& [status, expected] : cases) {
    EXPECT_EQ(status_change_text(kQueued, task(9, status), plain), expected);
  }
}

TEST(WaitLines, StylingColoursStatusWordsAndResults) {
  const OutputStyle styled{true, false};
  const OutputStyle dark{true, true};
  EXPECT_EQ(status_change_text(kSucceeded, task(2, kPaused), styled),
            "Task \x1b[1m2\x1b[0m changed from \x1b[38;5;10mDone\x1b[0m to "
            "\x1b[38;5;15mPaused\x1b[0m");
  EXPECT_EQ(status_change_text(kFailed, task(2, kRunning), dark),
            "Task \x1b[1m2\x1b[0m changed from \x1b[38;5;1mDone\x1b[0m to "
            "\x1b[38;5;2mRunning\x1b[0m");
  EXPECT_EQ(status_change_text(kRunning, task(2, kFailed), styled),
            "Task \x1b[1m2\x1b[0m failed with \x1b[1;38;5;9m3\x1b[0m");
  EXPECT_EQ(new_task_text(task(2, done(TaskResult::Killed{})), styled, false),
            "New task \x1b[1m2\x1b[0m with status \x1b[38;5;9mDone\x1b[0m");
}

}  // namespace
}  // namespace kelvo

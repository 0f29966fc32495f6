#include "kelvo_lib/src/task/task_status.hpp"

#include "platform/time/rfc3339.hpp"

#include <gtest/gtest.h>

namespace kelvo_lib {
namespace {

platform::time::DateTime at(const char* text) {
  return *platform::time::parse_rfc3339(text);
}

const auto kT1 = at("2026-03-01T09:30:00+01:00");
const auto kT2 = at("2026-03-01T10:00:00.250Z");

TaskStatus locked(TaskStatus previous) {
  return {TaskStatus::Locked{std::move(previous)}};
}

TEST(TaskStatus, DisplaysTheNameOnlyWithWidthAndAlignment) {
  const TaskStatus failed_done{TaskStatus::Done{kT1, kT1, kT2, {TaskResult::Failed{2}}}};
  struct Case {
    std::string text;
    const char* expected;
  };
  const Case cases[] = {
      {fmt::format("{}", failed_done), "Done"},
      {fmt::format("{}", std::get<TaskStatus::Done>(failed_done.kind).result), "Failed"},
      {fmt::format("{}", TaskResult{TaskResult::FailedToSpawn{"no such file"}}), "FailedToSpawn"},
      {fmt::format("{:<10}|", TaskStatus{TaskStatus::Running{kT1, kT2}}), "Running   |"},
      {fmt::format("{:>8}", TaskStatus{TaskStatus::Queued{kT1}}), "  Queued"},
      {fmt::format("{:^8}", TaskStatus{TaskStatus::Paused{kT1, kT2}}), " Paused "},
      {fmt::format("{:.3}", TaskResult{TaskResult::DependencyFailed{}}), "Dep"},
      {fmt::format("{}", locked(locked(TaskStatus{TaskStatus::Queued{kT1}}))), "Locked"},
      {fmt::format("{}", TaskStatus{}), "Stashed"},
      {fmt::format("{:>8}", TaskResult{TaskResult::Killed{}}), "  Killed"},
      {fmt::format("{}{}", TaskResult{TaskResult::Errored{}}, TaskResult{TaskResult::Success{}}),
       "ErroredSuccess"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.text, c.expected);
}

TEST(TaskStatus, CompactDebugTexts) {
  struct Case {
    TaskStatus status;
    const char* expected;
  };
  const Case cases[] = {
      {TaskStatus{TaskStatus::Stashed{}}, "Stashed { enqueue_at: None }"},
      {TaskStatus{TaskStatus::Stashed{kT1}},
       "Stashed { enqueue_at: Some(2026-03-01T09:30:00+01:00) }"},
      {TaskStatus{TaskStatus::Queued{kT2}},
       "Queued { enqueued_at: 2026-03-01T10:00:00.250+00:00 }"},
      {TaskStatus{TaskStatus::Paused{kT1, kT1}},
       "Paused { enqueued_at: 2026-03-01T09:30:00+01:00, start: 2026-03-01T09:30:00+01:00 }"},
      {locked(locked(TaskStatus{TaskStatus::Queued{kT2}})),
       "Locked { previous_status: Locked { previous_status: Queued { enqueued_at: "
       "2026-03-01T10:00:00.250+00:00 } } }"},
      {TaskStatus{TaskStatus::Done{kT1, kT1, kT1, {TaskResult::Failed{-1}}}},
       "Done { enqueued_at: 2026-03-01T09:30:00+01:00, start: 2026-03-01T09:30:00+01:00, end: "
       "2026-03-01T09:30:00+01:00, result: Failed(-1) }"},
      {TaskStatus{TaskStatus::Done{kT1, kT1, kT1, {TaskResult::FailedToSpawn{"a \"b\""}}}},
       "Done { enqueued_at: 2026-03-01T09:30:00+01:00, start: 2026-03-01T09:30:00+01:00, end: "
       "2026-03-01T09:30:00+01:00, result: FailedToSpawn(\"a \\\"b\\\"\") }"},
      {TaskStatus{TaskStatus::Done{kT1, kT1, kT1, {TaskResult::DependencyFailed{}}}},
       "Done { enqueued_at: 2026-03-01T09:30:00+01:00, start: 2026-03-01T09:30:00+01:00, end: "
       "2026-03-01T09:30:00+01:00, result: DependencyFailed }"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(platform::debug::to_debug(c.status), c.expected);
}

TEST(TaskStatus, LockedStatusesCopyAndCompareTheirWholeChain) {
  const TaskStatus original = locked(locked(TaskStatus{TaskStatus::Queued{kT1}}));
  TaskStatus copy = original;
  EXPECT_EQ(copy, original);
  copy = locked(locked(TaskStatus{TaskStatus::Queued{kT2}}));
  EXPECT_NE(copy, original);
  TaskStatus moved = std::move(copy);
  EXPECT_EQ(moved, locked(locked(TaskStatus{TaskStatus::Queued{kT2}})));
}

}  // namespace
}  // namespace kelvo_lib

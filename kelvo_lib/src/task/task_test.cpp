#include "kelvo_lib/src/task/task.hpp"

#include "kelvo_lib/src/task/editable_task.hpp"
#include "kelvo_lib/src/task/state.hpp"
#include "platform/time/rfc3339.hpp"

#include <gtest/gtest.h>

namespace kelvo_lib {
namespace {

platform::time::DateTime at(const char* text) {
  return *platform::time::parse_rfc3339(text);
}

Task sample_task() {
  return Task{
      .id = 4,
      .created_at = at("2026-03-01T09:00:00Z"),
      .original_command = "ll",
      .command = "ls -l",
      .path = "/tmp/a \"b\"",
      .envs = {{"SECRET", "value"}, {"HOME", "/root"}},
      .group = "default",
      .dependencies = {1, 2},
      .priority = -3,
      .label = "x",
      .status = {TaskStatus::Done{at("2026-03-01T09:00:00Z"),
                                  at("2026-03-01T09:00:01Z"),
                                  at("2026-03-01T09:00:02.5Z"),
                                  {TaskResult::Failed{2}}}},
  };
}

TEST(Task, PrettyDebugTextHidesTheEnvironment) {
  EXPECT_EQ(platform::debug::to_debug(sample_task(), true),
            "Task {\n"
            "    id: 4,\n"
            "    original_command: \"ll\",\n"
            "    command: \"ls -l\",\n"
            "    path: \"/tmp/a \\\"b\\\"\",\n"
            "    envs: \"hidden\",\n"
            "    group: \"default\",\n"
            "    dependencies: [\n"
            "        1,\n"
            "        2,\n"
            "    ],\n"
            "    label: Some(\n"
            "        \"x\",\n"
            "    ),\n"
            "    status: Done {\n"
            "        enqueued_at: 2026-03-01T09:00:00+00:00,\n"
            "        start: 2026-03-01T09:00:01+00:00,\n"
            "        end: 2026-03-01T09:00:02.500+00:00,\n"
            "        result: Failed(\n"
            "            2,\n"
            "        ),\n"
            "    },\n"
            "    priority: -3,\n"
            "}");
}

TEST(Task, CompactDebugTextOfAStateWithoutEnvironment) {
  Task task = sample_task();
  task.envs.clear();
  task.dependencies.clear();
  task.label.reset();
  task.status = {TaskStatus::Stashed{}};
  const State state{
      .tasks = {{4, task}},
      .groups = {{"default", Group{GroupStatus::Paused, 0}}, {"b", Group{GroupStatus::Reset, 2}}}};
  EXPECT_EQ(platform::debug::to_debug(state),
            "State { tasks: {4: Task { id: 4, original_command: \"ll\", command: \"ls -l\", path: "
            "\"/tmp/a \\\"b\\\"\", envs: \"hidden\", group: \"default\", dependencies: [], label: "
            "None, status: Stashed { enqueue_at: None }, priority: -3 }}, groups: {\"b\": Group { "
            "status: Reset, parallel_tasks: 2 }, \"default\": Group { status: Paused, "
            "parallel_tasks: 0 }} }");
}

TEST(TaskEditable, RoundTripLeavesTheTaskUnchanged) {
  for (std::optional<std::string> label :
       {std::optional<std::string>{"x"}, std::optional<std::string>{}}) {
    Task task = sample_task();
    task.label = label;
    const EditableTask editable = editable_task_from_task(task);
    EXPECT_EQ(editable.label, label);
    Task copy = task;
    apply_editable_task(editable, copy);
    EXPECT_EQ(copy, task);
  }
}

TEST(TaskEditable, AppliesTheEditedFieldsOnly) {
  Task task = sample_task();
  apply_editable_task(EditableTask{.id = 99,
                                   .original_command = "echo hi",
                                   .path = "/srv",
                                   .label = std::nullopt,
                                   .priority = 7},
                      task);
  Task expected = sample_task();
  expected.original_command = "echo hi";
  expected.path = "/srv";
  expected.label.reset();
  expected.priority = 7;
  EXPECT_EQ(task, expected);
  EXPECT_EQ(task.id, 4u);
  EXPECT_EQ(task.command, "ls -l");
}

TEST(TaskEditable, DebugTextNamesTheCommandField) {
  EXPECT_EQ(platform::debug::to_debug(editable_task_from_task(sample_task())),
            "EditableTask { id: 4, original_command: \"ll\", path: \"/tmp/a \\\"b\\\"\", label: "
            "Some(\"x\"), priority: -3 }");
}

}  // namespace
}  // namespace kelvo_lib

#include "kelvo_lib/src/json/state_json.hpp"

#include "platform/os/path_text.hpp"
#include "platform/os/platform_test_support.hpp"
#include "platform/time/rfc3339.hpp"

#include <gtest/gtest.h>

namespace kelvo_lib {
namespace {

platform::time::DateTime at(const char* text) {
  return *platform::time::parse_rfc3339(text);
}

const auto kUtc = at("2026-03-01T08:30:00.250Z");
const auto kEast = at("2026-03-01T10:30:00+02:00");

Task task_with(std::uint64_t id, TaskStatus status) {
  return Task{.id = id,
              .created_at = kUtc,
              .original_command = "ll",
              .command = "ls -l",
              .path = "/tmp",
              .envs = {},
              .group = "default",
              .dependencies = {},
              .priority = 0,
              .label = std::nullopt,
              .status = std::move(status)};
}

std::string state_json(const State& state) {
  auto json = write_state_json(state);
  EXPECT_TRUE(json.has_value());
  return json ? *json : "";
}

TEST(JsonState, StateWithOneTaskOfEveryStatus) {
  State state;
  state.tasks[1] = task_with(1, {TaskStatus::Locked{TaskStatus{TaskStatus::Queued{kUtc}}}});
  state.tasks[2] = task_with(2, {TaskStatus::Stashed{}});
  state.tasks[3] = task_with(3, {TaskStatus::Stashed{kEast}});
  state.tasks[4] = task_with(4, {TaskStatus::Queued{kUtc}});
  state.tasks[5] = task_with(5, {TaskStatus::Running{kUtc, kEast}});
  state.tasks[6] = task_with(6, {TaskStatus::Paused{kUtc, kEast}});
  state.tasks[7] = task_with(7, {TaskStatus::Done{kUtc, kUtc, kEast, {TaskResult::Success{}}}});
  state.tasks[7].envs = {{"A", "1"}};
  state.tasks[7].dependencies = {1, 4};
  state.tasks[7].priority = -5;
  state.tasks[7].label = "x";
  state.groups["default"] = Group{GroupStatus::Running, 1};
  state.groups["night"] = Group{GroupStatus::Paused, 0};

  const std::string common =
      R"("created_at":"2026-03-01T08:30:00.250Z","original_command":"ll","command":"ls -l",)"
      R"("path":"/tmp",)";
  const std::string plain = common + R"("envs":{},"group":"default","dependencies":[],)"
                                     R"("priority":0,"label":null,)";
  EXPECT_EQ(
      state_json(state),
      R"({"tasks":{)"
      R"("1":{"id":1,)" +
          plain +
          R"("status":{"Locked":{"previous_status":{"Queued":{"enqueued_at":"2026-03-01T08:30:00.250Z"}}}}},)"
          R"("2":{"id":2,)" +
          plain +
          R"("status":{"Stashed":{"enqueue_at":null}}},)"
          R"("3":{"id":3,)" +
          plain +
          R"("status":{"Stashed":{"enqueue_at":"2026-03-01T10:30:00+02:00"}}},)"
          R"("4":{"id":4,)" +
          plain +
          R"("status":{"Queued":{"enqueued_at":"2026-03-01T08:30:00.250Z"}}},)"
          R"("5":{"id":5,)" +
          plain +
          R"("status":{"Running":{"enqueued_at":"2026-03-01T08:30:00.250Z","start":"2026-03-01T10:30:00+02:00"}}},)"
          R"("6":{"id":6,)" +
          plain +
          R"("status":{"Paused":{"enqueued_at":"2026-03-01T08:30:00.250Z","start":"2026-03-01T10:30:00+02:00"}}},)"
          R"("7":{"id":7,)" +
          common +
          R"("envs":{"A":"1"},"group":"default","dependencies":[1,4],"priority":-5,"label":"x",)"
          R"("status":{"Done":{"enqueued_at":"2026-03-01T08:30:00.250Z","start":"2026-03-01T08:30:00.250Z",)"
          R"("end":"2026-03-01T10:30:00+02:00","result":"Success"}}}},)"
          R"("groups":{"default":{"status":"Running","parallel_tasks":1},)"
          R"("night":{"status":"Paused","parallel_tasks":0}}})");
}

TEST(JsonState, OrdersTasksByNumberAndGroupsByBytes) {
  State state;
  for (std::uint64_t id : {2, 10, 9})
    state.tasks[id] = task_with(id, {});
  for (const char* name : {"b", "a", "B"})
    state.groups[name] = Group{GroupStatus::Reset, 3};
  const std::string json = state_json(state);
  EXPECT_LT(json.find(R"("2":)"), json.find(R"("9":)"));
  EXPECT_LT(json.find(R"("9":)"), json.find(R"("10":)"));
  EXPECT_EQ(
      write_groups_json(state.groups),
      R"({"B":{"status":"Reset","parallel_tasks":3},"a":{"status":"Reset","parallel_tasks":3},)"
      R"("b":{"status":"Reset","parallel_tasks":3}})");
  EXPECT_EQ(state_json(State{}), R"({"tasks":{},"groups":{}})");
}

TEST(JsonState, ResultsAndEscapes) {
  struct Case {
    Json json;
    const char* expected;
  };
  const Case cases[] = {
      {task_result_json({TaskResult::Failed{-1}}), R"({"Failed":-1})"},
      {task_result_json({TaskResult::FailedToSpawn{"no sh"}}), R"({"FailedToSpawn":"no sh"})"},
      {task_result_json({TaskResult::Killed{}}), R"("Killed")"},
      {task_result_json({TaskResult::Errored{}}), R"("Errored")"},
      {task_result_json({TaskResult::DependencyFailed{}}), R"("DependencyFailed")"},
      {Json("a\"b\\c\td\x1b\b\f\n\r\x7f/\u00fc"), R"("a\"b\\c\td\u001b\b\f\n\r)"
                                                  "\x7f/\u00fc\""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(compact_json(c.json), c.expected);
}

TEST(JsonState, APathThatIsNotUtf8CannotBeWritten) {
  State state;
  state.tasks[1] = task_with(1, {});
  state.tasks[1].path =
      platform::os::path_from_text("/tmp/" + std::string(platform::os::testing::kNotUnicode));
  const auto json = write_state_json(state);
  ASSERT_FALSE(json.has_value());
  EXPECT_EQ(json.error().message, "path contains invalid UTF-8 characters");
}

}  // namespace
}  // namespace kelvo_lib

#include "kelvo_lib/src/message/response.hpp"

#include "platform/time/rfc3339.hpp"

#include <gtest/gtest.h>

namespace kelvo_lib {
namespace {

using platform::debug::to_debug;

Task small_task() {
  Task task;
  task.id = 1;
  task.original_command = "ls";
  task.command = "ls";
  task.path = "/";
  task.envs = {{"TOKEN", "s3cr3t"}};
  task.group = "default";
  return task;
}

TEST(MessageResponseDebug, CompactTexts) {
  struct Case {
    Response response;
    const char* expected;
  };
  const Case cases[] = {
      {Response{Response::Close{}}, "Close"},
      {Response{Response::Success{"done"}}, "Success(\"done\")"},
      {Response{Response::Failure{""}}, "Failure(\"\")"},
      {Response{AddedTaskResponse{
           5, platform::time::parse_rfc3339("2026-03-01T09:30:00+01:00").value(), true}},
       "AddedTask(AddedTaskResponse { task_id: 5, enqueue_at: Some(2026-03-01T09:30:00+01:00), "
       "group_is_paused: true })"},
      {Response{Response::Edit{{EditableTask{2, "a", "/p", std::nullopt, 1}}}},
       "Edit([EditableTask { id: 2, original_command: \"a\", path: \"/p\", label: None, "
       "priority: 1 }])"},
      {Response{State{}}, "Status(State { tasks: {}, groups: {} })"},
      {Response{Response::Log{{{1, TaskLogResponse{small_task(), true, std::nullopt}},
                               {2, TaskLogResponse{small_task(), false, {{104, 105}}}}}}},
       "Log({1: TaskLogResponse { task: Task { id: 1, original_command: \"ls\", command: \"ls\", "
       "path: \"/\", envs: \"hidden\", group: \"default\", dependencies: [], label: None, status: "
       "Stashed { enqueue_at: None }, priority: 0 }, output_complete: true, output: \"hidden\" "
       "}, 2: TaskLogResponse { task: Task { id: 1, original_command: \"ls\", command: \"ls\", "
       "path: \"/\", envs: \"hidden\", group: \"default\", dependencies: [], label: None, status: "
       "Stashed { enqueue_at: None }, priority: 0 }, output_complete: false, output: \"hidden\" "
       "}})"},
      {Response{GroupResponse{{{"default", Group{GroupStatus::Paused, 2}}}}},
       "Group(GroupResponse { groups: {\"default\": Group { status: Paused, parallel_tasks: 2 "
       "}} })"},
      {Response{StreamResponse{{{3, "line\n"}}}},
       "Stream(StreamResponse { logs: {3: \"line\\n\"} })"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(to_debug(c.response), c.expected);
}

TEST(MessageResponseDebug, PrettyText) {
  EXPECT_EQ(to_debug(Response{StreamResponse{{{3, "x"}}}}, true),
            "Stream(\n"
            "    StreamResponse {\n"
            "        logs: {\n"
            "            3: \"x\",\n"
            "        },\n"
            "    },\n"
            ")");
  EXPECT_EQ(to_debug(Response{Response::Close{}}, true), "Close");
}

TEST(MessageResponse, EqualityLooksAtVariantAndPayload) {
  EXPECT_EQ(Response{Response::Success{"a"}}, Response{Response::Success{"a"}});
  EXPECT_NE(Response{Response::Success{"a"}}, Response{Response::Failure{"a"}});
  EXPECT_NE(Response{Response::Success{"a"}}, Response{Response::Success{"b"}});
  EXPECT_EQ(Response{State{}}.name(), "Status");
  EXPECT_EQ(Response{GroupResponse{}}.name(), "Group");
}

}  // namespace
}  // namespace kelvo_lib

#include "kelvo_lib/src/message/request.hpp"

#include "platform/time/rfc3339.hpp"

#include <gtest/gtest.h>

namespace kelvo_lib {
namespace {

using platform::debug::to_debug;

TEST(MessageRequestDebug, CompactTexts) {
  struct Case {
    Request request;
    const char* expected;
  };
  const Case cases[] = {
      {Request{Request::Status{}}, "Status"},
      {Request{KillRequest{{TaskSelection::All{}}, std::nullopt}},
       "Kill(KillRequest { tasks: All, signal: None })"},
      {Request{KillRequest{{TaskSelection::TaskIds{{1, 2}}}, Signal::SigTerm}},
       "Kill(KillRequest { tasks: TaskIds([1, 2]), signal: Some(SigTerm) })"},
      {Request{StartRequest{{TaskSelection::Group{"default"}}}},
       "Start(StartRequest { tasks: Group(\"default\") })"},
      {Request{AddRequest{"ls",
                          "/tmp",
                          {{"SECRET", "s3cr3t"}},
                          true,
                          false,
                          "default",
                          *platform::time::parse_rfc3339("2026-03-01T08:30:00Z"),
                          {1},
                          5,
                          std::nullopt}},
       "Add(Task { command: \"ls\", path: \"/tmp\", envs: \"hidden\", start_immediately: true, "
       "stashed: false, group: \"default\", enqueue_at: Some(2026-03-01T08:30:00+00:00), "
       "dependencies: [1], label: None })"},
      {Request{EnvChange{EnvChange::Set{3, "TOKEN", "s3cr3t"}}},
       "Env(Set { task_id: 3, key: \"TOKEN\", value: <redacted> })"},
      {Request{EnvChange{EnvChange::Unset{3, "TOKEN"}}},
       "Env(Unset { task_id: 3, key: \"TOKEN\" })"},
      {Request{GroupAction{GroupAction::List{}}}, "Group(List)"},
      {Request{GroupAction{GroupAction::Remove{"g"}}}, "Group(Remove(\"g\"))"},
      {Request{GroupAction{GroupAction::Add{"g", 2}}},
       "Group(Add { name: \"g\", parallel_tasks: Some(2) })"},
      {Request{ResetRequest{{ResetScope::Groups{{"a"}}}}},
       "Reset(ResetRequest { target: Groups([\"a\"]) })"},
      {Request{ResetRequest{{ResetScope::All{}}}}, "Reset(ResetRequest { target: All })"},
      {Request{ShutdownMode::Graceful}, "DaemonShutdown(Graceful)"},
      {Request{Request::EditRestore{{7}}}, "EditRestore([7])"},
      {Request{Request::EditedTasks{{EditableTask{1, "a", "/p", "l", -2}}}},
       "EditedTasks([EditableTask { id: 1, original_command: \"a\", path: \"/p\", label: "
       "Some(\"l\"), priority: -2 }])"},
      {Request{RestartRequest{{TaskToRestart{1, "a", "C:\\x", std::nullopt, 0}}, false, true}},
       "Restart(RestartRequest { tasks: [TaskToRestart { task_id: 1, original_command: \"a\", "
       "path: \"C:\\\\x\", label: None, priority: 0 }], start_immediately: false, stashed: true "
       "})"},
      {Request{LogRequest{{TaskSelection::All{}}, true, 4}},
       "Log(LogRequest { tasks: All, send_logs: true, lines: Some(4) })"},
      {Request{CleanRequest{false, "g"}},
       "Clean(CleanRequest { successful_only: false, group: Some(\"g\") })"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(to_debug(c.request), c.expected);
}

TEST(MessageRequestDebug, PrettyListsOpenOneLinePerItem) {
  EXPECT_EQ(to_debug(Request{Request::Remove{{3, 4}}}, true),
            "Remove(\n"
            "    [\n"
            "        3,\n"
            "        4,\n"
            "    ],\n"
            ")");
  EXPECT_EQ(to_debug(Request{Request::Remove{}}, true),
            "Remove(\n"
            "    [],\n"
            ")");
  EXPECT_EQ(to_debug(Request{Request::Status{}}, true), "Status");
}

}  // namespace
}  // namespace kelvo_lib

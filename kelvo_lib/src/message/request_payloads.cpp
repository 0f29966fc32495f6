#include "kelvo_lib/src/message/request_payloads.hpp"

#include "platform/os/path_text.hpp"

namespace kelvo_lib {

using platform::debug::Formatter;
using platform::debug::StructBuilder;

void debug_fmt(Formatter& f, const AddRequest& request) {
  StructBuilder(f, "Task")
      .field("command", request.command)
      .field("path", platform::os::DebugPath{request.path})
      .field("envs", "hidden")
      .field("start_immediately", request.start_immediately)
      .field("stashed", request.stashed)
      .field("group", request.group)
      .field("enqueue_at", request.enqueue_at)
      .field("dependencies", request.dependencies)
      .field("label", request.label)
      .finish();
}

void debug_fmt(Formatter& f, const SwitchRequest& request) {
  StructBuilder(f, "SwitchRequest")
      .field("task_id_1", request.task_id_1)
      .field("task_id_2", request.task_id_2)
      .finish();
}

void debug_fmt(Formatter& f, const StashRequest& request) {
  StructBuilder(f, "StashRequest")
      .field("tasks", request.tasks)
      .field("enqueue_at", request.enqueue_at)
      .finish();
}

void debug_fmt(Formatter& f, const EnqueueRequest& request) {
  StructBuilder(f, "EnqueueRequest")
      .field("tasks", request.tasks)
      .field("enqueue_at", request.enqueue_at)
      .finish();
}

void debug_fmt(Formatter& f, const StartRequest& request) {
  StructBuilder(f, "StartRequest").field("tasks", request.tasks).finish();
}

void debug_fmt(Formatter& f, const TaskToRestart& task) {
  StructBuilder(f, "TaskToRestart")
      .field("task_id", task.task_id)
      .field("original_command", task.original_command)
      .field("path", platform::os::DebugPath{task.path})
      .field("label", task.label)
      .field("priority", task.priority)
      .finish();
}

void debug_fmt(Formatter& f, const RestartRequest& request) {
  StructBuilder(f, "RestartRequest")
      .field("tasks", request.tasks)
      .field("start_immediately", request.start_immediately)
      .field("stashed", request.stashed)
      .finish();
}

void debug_fmt(Formatter& f, const PauseRequest& request) {
  StructBuilder(f, "PauseRequest")
      .field("tasks", request.tasks)
      .field("wait", request.wait)
      .finish();
}

void debug_fmt(Formatter& f, const KillRequest& request) {
  StructBuilder(f, "KillRequest")
      .field("tasks", request.tasks)
      .field("signal", request.signal)
      .finish();
}

void debug_fmt(Formatter& f, const SendRequest& request) {
  StructBuilder(f, "SendRequest")
      .field("task_id", request.task_id)
      .field("input", request.input)
      .finish();
}

void debug_fmt(Formatter& f, const ParallelRequest& request) {
  StructBuilder(f, "ParallelRequest")
      .field("parallel_tasks", request.parallel_tasks)
      .field("group", request.group)
      .finish();
}

void debug_fmt(Formatter& f, const LogRequest& request) {
  StructBuilder(f, "LogRequest")
      .field("tasks", request.tasks)
      .field("send_logs", request.send_logs)
      .field("lines", request.lines)
      .finish();
}

void debug_fmt(Formatter& f, const StreamRequest& request) {
  StructBuilder(f, "StreamRequest")
      .field("tasks", request.tasks)
      .field("lines", request.lines)
      .finish();
}

void debug_fmt(Formatter& f, const ResetRequest& request) {
  StructBuilder(f, "ResetRequest").field("target", request.target).finish();
}

void debug_fmt(Formatter& f, const CleanRequest& request) {
  StructBuilder(f, "CleanRequest")
      .field("successful_only", request.successful_only)
      .field("group", request.group)
      .finish();
}

}  // namespace kelvo_lib

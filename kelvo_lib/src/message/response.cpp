#include "kelvo_lib/src/message/response.hpp"

#include <type_traits>

namespace kelvo_lib {

using platform::debug::Formatter;
using platform::debug::StructBuilder;

std::string_view Response::name() const {
  return kNames[kind.index()];
}

void debug_fmt(Formatter& f, const AddedTaskResponse& response) {
  StructBuilder(f, "AddedTaskResponse")
      .field("task_id", response.task_id)
      .field("enqueue_at", response.enqueue_at)
      .field("group_is_paused", response.group_is_paused)
      .finish();
}

void debug_fmt(Formatter& f, const TaskLogResponse& response) {
  StructBuilder(f, "TaskLogResponse")
      .field("task", response.task)
      .field("output_complete", response.output_complete)
      .field("output", "hidden")
      .finish();
}

void debug_fmt(Formatter& f, const GroupResponse& response) {
  StructBuilder(f, "GroupResponse").field("groups", response.groups).finish();
}

void debug_fmt(Formatter& f, const StreamResponse& response) {
  StructBuilder(f, "StreamResponse").field("logs", response.logs).finish();
}

void debug_fmt(Formatter& f, const Response::Edit& payload) {
  f.value(payload.tasks);
}
void debug_fmt(Formatter& f, const Response::Log& payload) {
  f.value(payload.tasks);
}
void debug_fmt(Formatter& f, const Response::Success& payload) {
  f.value(payload.text);
}
void debug_fmt(Formatter& f, const Response::Failure& payload) {
  f.value(payload.text);
}

void debug_fmt(Formatter& f, const Response& response) {
  std::visit(
      [&](const auto& payload) {
        if constexpr (std::is_same_v<std::decay_t<decltype(payload)>, Response::Close>) {
          f.write(response.name());
        } else {
          platform::debug::TupleBuilder(f, response.name()).field(payload).finish();
        }
      },
      response.kind);
}

}  // namespace kelvo_lib

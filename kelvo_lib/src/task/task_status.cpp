#include "kelvo_lib/src/task/task_status.hpp"

namespace kelvo_lib {
namespace {

using platform::debug::Formatter;
using platform::debug::StructBuilder;

void fields(StructBuilder& s, const TaskStatus::Locked& v) {
  s.field("previous_status", *v.previous_status);
}
void fields(StructBuilder& s, const TaskStatus::Stashed& v) {
  s.field("enqueue_at", v.enqueue_at);
}
void fields(StructBuilder& s, const TaskStatus::Queued& v) {
  s.field("enqueued_at", v.enqueued_at);
}
void fields(StructBuilder& s, const TaskStatus::Running& v) {
  s.field("enqueued_at", v.enqueued_at).field("start", v.start);
}
void fields(StructBuilder& s, const TaskStatus::Paused& v) {
  s.field("enqueued_at", v.enqueued_at).field("start", v.start);
}
void fields(StructBuilder& s, const TaskStatus::Done& v) {
  s.field("enqueued_at", v.enqueued_at)
      .field("start", v.start)
      .field("end", v.end)
      .field("result", v.result);
}

}  // namespace

std::string_view TaskStatus::name() const {
  return kNames[kind.index()];
}

void debug_fmt(Formatter& f, const TaskStatus& status) {
  StructBuilder s(f, status.name());
  std::visit([&](const auto& variant) { fields(s, variant); }, status.kind);
  s.finish();
}

}  // namespace kelvo_lib

#include "kelvo_lib/src/message/request.hpp"

#include <type_traits>

namespace kelvo_lib {

std::string_view Request::name() const {
  static constexpr std::string_view kNames[] = {
      "Add",         "Remove", "Switch", "Stash",         "Enqueue",     "Start",
      "Restart",     "Pause",  "Kill",   "Send",          "EditRequest", "EditRestore",
      "EditedTasks", "Env",    "Group",  "Parallel",      "Status",      "Log",
      "Stream",      "Reset",  "Clean",  "DaemonShutdown"};
  static_assert(std::size(kNames) == std::variant_size_v<Kind>);
  return kNames[kind.index()];
}

void debug_fmt(platform::debug::Formatter& f, const Request::Remove& payload) {
  f.value(payload.task_ids);
}
void debug_fmt(platform::debug::Formatter& f, const Request::EditRequest& payload) {
  f.value(payload.task_ids);
}
void debug_fmt(platform::debug::Formatter& f, const Request::EditRestore& payload) {
  f.value(payload.task_ids);
}
void debug_fmt(platform::debug::Formatter& f, const Request::EditedTasks& payload) {
  f.value(payload.tasks);
}

void debug_fmt(platform::debug::Formatter& f, const Request& request) {
  std::visit(
      [&](const auto& payload) {
        if constexpr (std::is_same_v<std::decay_t<decltype(payload)>, Request::Status>) {
          f.write(request.name());
        } else {
          platform::debug::TupleBuilder(f, request.name()).field(payload).finish();
        }
      },
      request.kind);
}

}  // namespace kelvo_lib

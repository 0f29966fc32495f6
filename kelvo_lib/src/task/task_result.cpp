#include "kelvo_lib/src/task/task_result.hpp"

namespace kelvo_lib {

std::string_view TaskResult::name() const {
  return kNames[kind.index()];
}

void debug_fmt(platform::debug::Formatter& f, const TaskResult& result) {
  if (const auto* failed = std::get_if<TaskResult::Failed>(&result.kind)) {
    platform::debug::TupleBuilder(f, result.name()).field(failed->exit_code).finish();
  } else if (const auto* spawn = std::get_if<TaskResult::FailedToSpawn>(&result.kind)) {
    platform::debug::TupleBuilder(f, result.name()).field(spawn->reason).finish();
  } else {
    f.write(result.name());
  }
}

}  // namespace kelvo_lib

#include "kelvo_lib/src/task/state.hpp"

namespace kelvo_lib {

void debug_fmt(platform::debug::Formatter& f, const State& state) {
  platform::debug::StructBuilder(f, "State")
      .field("tasks", state.tasks)
      .field("groups", state.groups)
      .finish();
}

}  // namespace kelvo_lib

#include "kelvo_lib/src/task/group.hpp"

namespace kelvo_lib {

std::string_view name(GroupStatus status) {
  return kGroupStatusNames[static_cast<std::size_t>(status)];
}

void debug_fmt(platform::debug::Formatter& f, GroupStatus status) {
  f.write(name(status));
}

void debug_fmt(platform::debug::Formatter& f, const Group& group) {
  platform::debug::StructBuilder(f, "Group")
      .field("status", group.status)
      .field("parallel_tasks", group.parallel_tasks)
      .finish();
}

}  // namespace kelvo_lib

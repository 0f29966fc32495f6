#include "kelvo_lib/src/message/task_selection.hpp"

namespace kelvo_lib {

std::string_view TaskSelection::name() const {
  static constexpr std::string_view kNames[] = {"TaskIds", "Group", "All"};
  static_assert(std::size(kNames) == std::variant_size_v<Kind>);
  return kNames[kind.index()];
}

void debug_fmt(platform::debug::Formatter& f, const TaskSelection& selection) {
  if (const auto* ids = std::get_if<TaskSelection::TaskIds>(&selection.kind)) {
    platform::debug::TupleBuilder(f, selection.name()).field(ids->ids).finish();
  } else if (const auto* group = std::get_if<TaskSelection::Group>(&selection.kind)) {
    platform::debug::TupleBuilder(f, selection.name()).field(group->name).finish();
  } else {
    f.write(selection.name());
  }
}

}  // namespace kelvo_lib

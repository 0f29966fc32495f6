#include "kelvo/src/client/commands/selection.hpp"

namespace kelvo {

using kelvo_lib::TaskSelection;

std::string group_or_default(const std::optional<std::string>& group) {
  return group.value_or(DEFAULT_GROUP);
}

TaskSelection selection_from_flags(bool all, std::optional<std::string> group,
                                   std::vector<std::uint64_t> task_ids) {
  if (all)
    return {TaskSelection::All{}};
  if (group)
    return {TaskSelection::Group{std::move(*group)}};
  if (!task_ids.empty())
    return {TaskSelection::TaskIds{std::move(task_ids)}};
  return {TaskSelection::Group{DEFAULT_GROUP}};
}

}  // namespace kelvo

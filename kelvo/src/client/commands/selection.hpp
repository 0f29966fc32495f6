#pragma once

// The task selection and group that the common flags of many subcommands stand for.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kelvo_lib/src/message/task_selection.hpp"

namespace kelvo {

inline constexpr const char* DEFAULT_GROUP = "default";

// The given group, an empty name included, else "default".
std::string group_or_default(const std::optional<std::string>& group);

// `all` wins, then the group, then the ids; with none of them the group "default".
kelvo_lib::TaskSelection selection_from_flags(bool all, std::optional<std::string> group,
                                              std::vector<std::uint64_t> task_ids);

}  // namespace kelvo

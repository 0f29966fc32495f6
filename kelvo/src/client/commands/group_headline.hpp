#pragma once

// The headline that shows a group in the `group` command and above each status table.

#include <string>

#include "kelvo/src/client/style/output_style.hpp"
#include "kelvo_lib/src/task/group.hpp"

namespace kelvo {

// Group "name" (2 parallel): paused
std::string group_headline(const std::string& name, const kelvo_lib::Group& group,
                           const OutputStyle& style);

}  // namespace kelvo

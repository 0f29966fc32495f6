#pragma once

// The environment of this process.

#include <string>
#include <utility>
#include <vector>

namespace platform::os {

// Every variable as name and value, bytes unchanged, in the order the process holds them.
std::vector<std::pair<std::string, std::string>> environment_variables();

}  // namespace platform::os

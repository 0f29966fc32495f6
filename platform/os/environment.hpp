#pragma once

// The environment of this process. Names and values are system text (see utf16.hpp); on Windows
// names compare without regard to case.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::os {

// Every variable as name and value, in the order the process holds them.
std::vector<std::pair<std::string, std::string>> environment_variables();

// The value of a variable; none when it is not set.
std::optional<std::string> environment_variable(std::string_view name);

// The value of a variable when it is set to valid Unicode (an empty value too); none otherwise.
std::optional<std::string> unicode_environment_variable(std::string_view name);

// Sets a variable of this process, or removes it when `value` is none.
void set_environment_variable(std::string_view name, const std::optional<std::string>& value);

}  // namespace platform::os

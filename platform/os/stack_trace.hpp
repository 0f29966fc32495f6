#pragma once

// The calling thread's stack as text, one frame per entry, innermost first.

#include <string>
#include <vector>

namespace platform::os {

// The frames above the caller of this function; empty when the system cannot tell.
std::vector<std::string> capture_stack_frames();

}  // namespace platform::os

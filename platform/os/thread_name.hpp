#pragma once

// The name the system keeps for a thread.

#include <string>

namespace platform::os {

// The calling thread's name; empty when it has none or the system does not tell.
std::string thread_name();

}  // namespace platform::os

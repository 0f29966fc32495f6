#pragma once

// Keeping what this process holds from the programs it starts.

#include <cstdint>

#include "platform/base/expected.hpp"
#include "platform/os/io_error.hpp"

namespace platform::os {

// Keeps a descriptor (POSIX) or a handle or socket (Windows), given as its number, from being
// inherited by the programs this process starts: it is closed on exec, or not inheritable. A
// program that kept it, or what that program leaves running, would hold it open after this
// process has ended.
Expected<void, IoError> make_non_inheritable(std::intptr_t native_handle);

}  // namespace platform::os

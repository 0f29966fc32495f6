#pragma once

// What the allocator does with the memory that a program frees.

#include <cstddef>

namespace platform::os {

// About how much freed memory keep_freed_memory() has the allocator keep: blocks below this size
// come from its heap and return there when freed, and the heap's free top is kept up to it.
inline constexpr std::size_t kKeptFreedMemory = 32 << 20;

// Keeps freed memory for the program's later allocations instead of handing large blocks back to
// the system as soon as they are freed. A command that reads a large message and then builds
// large texts from it would otherwise take fresh pages for each step, every page at the cost of a
// page fault. Where the C library has no such setting, nothing changes.
void keep_freed_memory();

}  // namespace platform::os

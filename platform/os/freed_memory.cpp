#include "platform/os/freed_memory.hpp"

// Any header of the C library says whether it is glibc.
#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform::os {

void keep_freed_memory() {
#if defined(__GLIBC__)
  // Blocks below the largest threshold glibc takes come from the heap instead of a mapping of
  // their own, which free() would unmap; and the heap's free top is kept up to the same size.
  mallopt(M_MMAP_THRESHOLD, static_cast<int>(kKeptFreedMemory));
  mallopt(M_TRIM_THRESHOLD, static_cast<int>(kKeptFreedMemory));
#endif
}

}  // namespace platform::os

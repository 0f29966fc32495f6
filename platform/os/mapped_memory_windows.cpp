#include <windows.h>
#include <new>

#include "platform/os/mapped_memory.hpp"

namespace platform::os {

MappedMemory::MappedMemory(std::size_t size) : size_(size) {
  if (size == 0)
    return;
  data_ = ::VirtualAlloc(nullptr, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
  if (data_ == nullptr)
    throw std::bad_alloc();
}

void MappedMemory::release() {
  if (data_ != nullptr)
    ::VirtualFree(data_, 0, MEM_RELEASE);
  data_ = nullptr;
  size_ = 0;
}

}  // namespace platform::os

#include <new>
#include <sys/mman.h>

#include "platform/os/mapped_memory.hpp"

namespace platform::os {

MappedMemory::MappedMemory(std::size_t size) : size_(size) {
  if (size == 0)
    return;
  void* const data =
      ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (data == MAP_FAILED)
    throw std::bad_alloc();
  data_ = data;
}

void MappedMemory::release() {
  if (data_ != nullptr)
    ::munmap(data_, size_);
  data_ = nullptr;
  size_ = 0;
}

}  // namespace platform::os

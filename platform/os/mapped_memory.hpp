#pragma once

// Memory taken from the system directly and given back to it when released. The C library's
// allocator may keep freed memory resident for later allocations (see freed_memory.hpp), which
// suits the many small blocks of a command but not a large one that is needed only for a moment.

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>

namespace platform::os {

class MappedMemory {
 public:
  MappedMemory() = default;
  // `size` bytes, zeroed; throws std::bad_alloc when the system has none to give.
  explicit MappedMemory(std::size_t size);
  MappedMemory(MappedMemory&& other) noexcept
      : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}
  MappedMemory& operator=(MappedMemory&& other) noexcept;
  MappedMemory(const MappedMemory&) = delete;
  MappedMemory& operator=(const MappedMemory&) = delete;
  ~MappedMemory() { release(); }

  std::span<std::uint8_t> bytes() const { return {static_cast<std::uint8_t*>(data_), size_}; }

 private:
  void release();

  void* data_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace platform::os

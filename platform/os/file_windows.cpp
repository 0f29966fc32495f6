#include <windows.h>
#include <algorithm>
#include <limits>

#include "platform/os/file.hpp"
#include "platform/os/os_error.hpp"

namespace platform::os {
namespace {

// Reads and writes go in pieces that a DWORD can count.
constexpr std::size_t kMaxChunk = std::numeric_limits<DWORD>::max();

HANDLE handle_of(std::intptr_t handle) {
  return reinterpret_cast<HANDLE>(handle);
}

Expected<std::uint64_t, IoError> move_pointer(HANDLE file, std::int64_t distance, DWORD method) {
  LARGE_INTEGER to{};
  to.QuadPart = distance;
  LARGE_INTEGER at{};
  if (!SetFilePointerEx(file, to, &at, method)) {
    return Unexpected{last_os_error()};
  }
  return static_cast<std::uint64_t>(at.QuadPart);
}

// Others may read, write, rename and delete the file while it is open.
Expected<std::intptr_t, IoError> open_shared(const std::filesystem::path& path, DWORD access,
                                             DWORD disposition) {
  const HANDLE file =
      CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    return Unexpected{last_os_error()};
  }
  return reinterpret_cast<std::intptr_t>(file);
}

}  // namespace

Expected<File, IoError> File::open_read_only(const std::filesystem::path& path) {
  auto handle = open_shared(path, GENERIC_READ, OPEN_EXISTING);
  if (!handle) {
    return Unexpected{std::move(handle).error()};
  }
  return File(*handle);
}

// On Windows a new file takes the access list that its folder passes on, whatever `access` says.
Expected<File, IoError> File::create(const std::filesystem::path& path, Access) {
  auto handle = open_shared(path, GENERIC_WRITE, CREATE_ALWAYS);
  if (!handle) {
    return Unexpected{std::move(handle).error()};
  }
  return File(*handle);
}

Expected<void, IoError> File::close() {
  if (handle_ == kNoHandle)
    return {};
  if (!CloseHandle(handle_of(std::exchange(handle_, kNoHandle))))
    return Unexpected{last_os_error()};
  return {};
}

Expected<std::size_t, IoError> File::read_some(std::span<char> buffer) {
  DWORD got = 0;
  const auto wanted = static_cast<DWORD>(std::min(buffer.size(), kMaxChunk));
  if (!ReadFile(handle_of(handle_), buffer.data(), wanted, &got, nullptr)) {
    if (GetLastError() == ERROR_HANDLE_EOF || GetLastError() == ERROR_BROKEN_PIPE) {
      return std::size_t{0};
    }
    return Unexpected{last_os_error()};
  }
  return std::size_t{got};
}

Expected<std::size_t, IoError> File::read_at(std::uint64_t offset, std::span<char> buffer) {
  // A positioned read moves the pointer of a synchronous handle; put it back afterwards.
  auto position_before = position();
  if (!position_before) {
    return Unexpected{std::move(position_before).error()};
  }
  std::size_t filled = 0;
  while (filled < buffer.size()) {
    const std::uint64_t at = offset + filled;
    OVERLAPPED where{};
    where.Offset = static_cast<DWORD>(at);
    where.OffsetHigh = static_cast<DWORD>(at >> 32);
    DWORD got = 0;
    const auto wanted = static_cast<DWORD>(std::min(buffer.size() - filled, kMaxChunk));
    if (!ReadFile(handle_of(handle_), buffer.data() + filled, wanted, &got, &where)) {
      if (GetLastError() == ERROR_HANDLE_EOF) {
        break;
      }
      return Unexpected{last_os_error()};
    }
    if (got == 0) {
      break;
    }
    filled += got;
  }
  if (auto restored = seek_to(*position_before); !restored) {
    return Unexpected{std::move(restored).error()};
  }
  return filled;
}

Expected<void, IoError> File::write_all(std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD written = 0;
    const auto wanted = static_cast<DWORD>(std::min(bytes.size(), kMaxChunk));
    if (!WriteFile(handle_of(handle_), bytes.data(), wanted, &written, nullptr)) {
      return Unexpected{last_os_error()};
    }
    if (written == 0) {
      return Unexpected{IoError::custom(IoErrorKind::WriteZero, "failed to write whole buffer")};
    }
    bytes.remove_prefix(written);
  }
  return {};
}

Expected<std::uint64_t, IoError> File::seek_to_end() {
  return move_pointer(handle_of(handle_), 0, FILE_END);
}

Expected<void, IoError> File::seek_to(std::uint64_t offset) {
  auto moved = move_pointer(handle_of(handle_), static_cast<std::int64_t>(offset), FILE_BEGIN);
  if (!moved) {
    return Unexpected{std::move(moved).error()};
  }
  return {};
}

Expected<std::uint64_t, IoError> File::position() const {
  return move_pointer(handle_of(handle_), 0, FILE_CURRENT);
}

Expected<std::uint64_t, IoError> File::size() const {
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(handle_of(handle_), &size)) {
    return Unexpected{last_os_error()};
  }
  return static_cast<std::uint64_t>(size.QuadPart);
}

}  // namespace platform::os

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/os/file.hpp"
#include "platform/os/os_error.hpp"

namespace platform::os {
namespace {

int open_retrying(const std::filesystem::path& path, int flags, mode_t mode = 0) {
  int fd = -1;
  do {
    fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

}  // namespace

Expected<File, IoError> File::open_read_only(const std::filesystem::path& path) {
  const int fd = open_retrying(path, O_RDONLY);
  if (fd < 0) {
    return Unexpected{last_os_error()};
  }
  File file(fd);
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    return Unexpected{last_os_error()};
  }
  if (S_ISDIR(info.st_mode)) {
    return Unexpected{IoError::from_os(EISDIR)};
  }
  return file;
}

Expected<File, IoError> File::create(const std::filesystem::path& path, Access access) {
  const mode_t mode = access == Access::OwnerOnly ? 0600 : 0666;
  const int fd = open_retrying(path, O_WRONLY | O_CREAT | O_TRUNC, mode);
  if (fd < 0) {
    return Unexpected{last_os_error()};
  }
  return File(fd);
}

Expected<void, IoError> File::close() {
  if (handle_ == kNoHandle)
    return {};
  const int fd = static_cast<int>(std::exchange(handle_, kNoHandle));
  // After EINTR the descriptor is closed all the same (Linux), and must not be closed again.
  if (::close(fd) != 0 && errno != EINTR)
    return Unexpected{last_os_error()};
  return {};
}

Expected<std::size_t, IoError> File::read_some(std::span<char> buffer) {
  while (true) {
    ssize_t got = ::read(static_cast<int>(handle_), buffer.data(), buffer.size());
    if (got >= 0) {
      return static_cast<std::size_t>(got);
    }
    if (errno != EINTR) {
      return Unexpected{last_os_error()};
    }
  }
}

Expected<std::size_t, IoError> File::read_at(std::uint64_t offset, std::span<char> buffer) {
  std::size_t filled = 0;
  while (filled < buffer.size()) {
    ssize_t got = ::pread(static_cast<int>(handle_), buffer.data() + filled, buffer.size() - filled,
                          static_cast<off_t>(offset + filled));
    if (got < 0) {
      if (errno == EINTR) {
        continue;
      }
      return Unexpected{last_os_error()};
    }
    if (got == 0) {
      break;
    }
    filled += static_cast<std::size_t>(got);
  }
  return filled;
}

Expected<void, IoError> File::write_all(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(static_cast<int>(handle_), bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      return Unexpected{last_os_error()};
    }
    if (written == 0) {
      return Unexpected{IoError::custom(IoErrorKind::WriteZero, "failed to write whole buffer")};
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return {};
}

Expected<std::uint64_t, IoError> File::seek_to_end() {
  off_t at = ::lseek(static_cast<int>(handle_), 0, SEEK_END);
  if (at < 0) {
    return Unexpected{last_os_error()};
  }
  return static_cast<std::uint64_t>(at);
}

Expected<void, IoError> File::seek_to(std::uint64_t offset) {
  if (::lseek(static_cast<int>(handle_), static_cast<off_t>(offset), SEEK_SET) < 0) {
    return Unexpected{last_os_error()};
  }
  return {};
}

Expected<std::uint64_t, IoError> File::position() const {
  off_t at = ::lseek(static_cast<int>(handle_), 0, SEEK_CUR);
  if (at < 0) {
    return Unexpected{last_os_error()};
  }
  return static_cast<std::uint64_t>(at);
}

Expected<std::uint64_t, IoError> File::size() const {
  struct stat info {};
  if (::fstat(static_cast<int>(handle_), &info) != 0) {
    return Unexpected{last_os_error()};
  }
  return static_cast<std::uint64_t>(info.st_size);
}

}  // namespace platform::os

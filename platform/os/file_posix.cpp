#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/os/file.hpp"

namespace platform::os {
namespace {

Unexpected<IoError> last_error() {
  return Unexpected{IoError::from_os(errno)};
}

}  // namespace

Expected<File, IoError> File::open_read_only(const std::filesystem::path& path) {
  int fd = -1;
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    return last_error();
  }
  File file(fd);
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    return last_error();
  }
  if (S_ISDIR(info.st_mode)) {
    return Unexpected{IoError::from_os(EISDIR)};
  }
  return file;
}

File& File::operator=(File&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) {
      ::close(fd_);
    }
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

File::~File() {
  if (fd_ >= 0) {
    ::close(fd_);
  }
}

Expected<std::size_t, IoError> File::read_some(std::span<char> buffer) {
  while (true) {
    ssize_t got = ::read(fd_, buffer.data(), buffer.size());
    if (got >= 0) {
      return static_cast<std::size_t>(got);
    }
    if (errno != EINTR) {
      return last_error();
    }
  }
}

Expected<std::size_t, IoError> File::read_at(std::uint64_t offset, std::span<char> buffer) {
  std::size_t filled = 0;
  while (filled < buffer.size()) {
    ssize_t got = ::pread(fd_, buffer.data() + filled, buffer.size() - filled,
                          static_cast<off_t>(offset + filled));
    if (got < 0) {
      if (errno == EINTR) {
        continue;
      }
      return last_error();
    }
    if (got == 0) {
      break;
    }
    filled += static_cast<std::size_t>(got);
  }
  return filled;
}

Expected<std::string, IoError> File::read_to_end() {
  std::string out;
  char chunk[8192];
  while (true) {
    auto got = read_some(chunk);
    if (!got) {
      return Unexpected{std::move(got).error()};
    }
    if (*got == 0) {
      return out;
    }
    out.append(chunk, *got);
  }
}

Expected<std::uint64_t, IoError> File::seek_to_end() {
  off_t at = ::lseek(fd_, 0, SEEK_END);
  if (at < 0) {
    return last_error();
  }
  return static_cast<std::uint64_t>(at);
}

Expected<void, IoError> File::seek_to(std::uint64_t offset) {
  if (::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) < 0) {
    return last_error();
  }
  return {};
}

Expected<std::uint64_t, IoError> File::position() const {
  off_t at = ::lseek(fd_, 0, SEEK_CUR);
  if (at < 0) {
    return last_error();
  }
  return static_cast<std::uint64_t>(at);
}

Expected<std::uint64_t, IoError> File::size() const {
  struct stat info {};
  if (::fstat(fd_, &info) != 0) {
    return last_error();
  }
  return static_cast<std::uint64_t>(info.st_size);
}

}  // namespace platform::os

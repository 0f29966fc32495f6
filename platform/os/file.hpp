#pragma once

// A file opened for reading only. Other processes keep every right to the file meanwhile (a
// daemon may append to a log while it is read).

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <utility>

#include "platform/os/expected.hpp"
#include "platform/os/io_error.hpp"

namespace platform::os {

class File {
 public:
  // Fails for a directory too, which POSIX would otherwise open.
  static Expected<File, IoError> open_read_only(const std::filesystem::path& path);

  File(File&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  File& operator=(File&& other) noexcept;
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  ~File();

  // Reads at the current position; 0 at the end of the file.
  Expected<std::size_t, IoError> read_some(std::span<char> buffer);
  // Reads at `offset` without moving the position, repeating short reads: fewer bytes than
  // asked only at the end of the file.
  Expected<std::size_t, IoError> read_at(std::uint64_t offset, std::span<char> buffer);
  // Reads from the current position to the end of the file.
  Expected<std::string, IoError> read_to_end();

  // Moves to the end and returns the position reached, the file's size.
  Expected<std::uint64_t, IoError> seek_to_end();
  Expected<void, IoError> seek_to(std::uint64_t offset);
  Expected<std::uint64_t, IoError> position() const;
  // Size as the file system reports it now.
  Expected<std::uint64_t, IoError> size() const;

  int native_handle() const { return fd_; }

 private:
  explicit File(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace platform::os

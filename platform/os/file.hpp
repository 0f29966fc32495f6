#pragma once

// A file opened for reading only, or created for writing. Other processes keep every right to a
// file opened for reading meanwhile (a daemon may append to a log, rename or delete it while it
// is read).

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "platform/base/expected.hpp"
#include "platform/os/io_error.hpp"

namespace platform::os {

class File {
 public:
  // Fails for a directory too, which POSIX would otherwise open.
  static Expected<File, IoError> open_read_only(const std::filesystem::path& path);
  // Who may read and write a file that create() makes.
  enum class Access {
    // What the system grants by default (on POSIX mode 0666 less the umask).
    Default,
    // The owner alone: on POSIX mode 0600; on Windows the access list that the folder passes on
    // (see TempDir).
    OwnerOnly,
  };

  // Creates the file for writing only, or empties it when it exists.
  static Expected<File, IoError> create(const std::filesystem::path& path,
                                        Access access = Access::Default);

  File(File&& other) noexcept : handle_(std::exchange(other.handle_, kNoHandle)) {}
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
  // Writes all of `bytes` at the current position, repeating short writes.
  Expected<void, IoError> write_all(std::string_view bytes);
  // Closes the file now, with the error that some file systems report only then for data written
  // before. The file is closed either way.
  Expected<void, IoError> close();

  // Moves to the end and returns the position reached, the file's size.
  Expected<std::uint64_t, IoError> seek_to_end();
  Expected<void, IoError> seek_to(std::uint64_t offset);
  Expected<std::uint64_t, IoError> position() const;
  // Size as the file system reports it now.
  Expected<std::uint64_t, IoError> size() const;

 private:
  // A POSIX file descriptor or a Windows handle; both systems mark "none" with -1.
  using Handle = std::intptr_t;
  static constexpr Handle kNoHandle = -1;

  explicit File(Handle handle) : handle_(handle) {}

  Handle handle_;
};

}  // namespace platform::os

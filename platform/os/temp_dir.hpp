#pragma once

// A fresh directory under the system's temporary folder, readable only by its owner (mode 0700
// on POSIX; on Windows an access list that grants the user alone, inherited by what is made in
// it), removed with everything in it when the guard ends. The removal never follows a link: a
// symbolic link or junction left in the directory goes itself, and what it points to stays
// untouched (see remove_tree).

#include <filesystem>
#include <utility>

#include "platform/base/expected.hpp"
#include "platform/os/io_error.hpp"

namespace platform::os {

class TempDir {
 public:
  // Fails with the system's error, also where the temporary folder is missing or no directory.
  static Expected<TempDir, IoError> create();

  TempDir(TempDir&& other) noexcept : path_(std::exchange(other.path_, {})) {}
  TempDir& operator=(TempDir&&) = delete;
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  ~TempDir();

  const std::filesystem::path& path() const { return path_; }

 private:
  explicit TempDir(std::filesystem::path path) : path_(std::move(path)) {}
  std::filesystem::path path_;
};

}  // namespace platform::os

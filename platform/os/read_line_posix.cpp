#include <cerrno>
#include <cstdlib>
#include <memory>
#include <stdio.h>

#include "platform/os/os_error.hpp"
#include "platform/os/read_line.hpp"

namespace platform::os {

Expected<std::optional<std::string>, IoError> read_line(std::FILE* in) {
  char* buffer = nullptr;
  std::size_t capacity = 0;
  errno = 0;
  const ssize_t length = ::getline(&buffer, &capacity, in);
  const std::unique_ptr<char, decltype(&std::free)> owner(buffer, &std::free);
  if (length < 0) {
    if (std::ferror(in))
      return Unexpected{last_os_error()};
    return std::optional<std::string>{};
  }
  return std::optional<std::string>{std::string(buffer, static_cast<std::size_t>(length))};
}

}  // namespace platform::os

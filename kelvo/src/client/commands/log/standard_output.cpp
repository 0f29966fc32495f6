#include "client/commands/log/standard_output.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>

namespace kelvo {
namespace {

platform::IoError last_write_error() {
  // A stream may fail without setting errno; EIO stands in for it then.
  return platform::IoError::from_os(errno != 0 ? errno : EIO);
}

}  // namespace

platform::Expected<void, platform::IoError> write_standard_output(std::string_view bytes) {
  while (!bytes.empty()) {
    const std::size_t piece = std::min(bytes.size(), kCopyBufferSize);
    errno = 0;
    if (std::fwrite(bytes.data(), 1, piece, stdout) != piece) {
      auto error = last_write_error();
      std::clearerr(stdout);
      return platform::Unexpected{std::move(error)};
    }
    bytes.remove_prefix(piece);
  }
  return {};
}

platform::Expected<void, platform::IoError> flush_standard_output() {
  errno = 0;
  if (std::fflush(stdout) != 0) {
    auto error = last_write_error();
    std::clearerr(stdout);
    return platform::Unexpected{std::move(error)};
  }
  return {};
}

platform::Expected<void, platform::IoError> copy_file_to_standard_output(platform::os::File& file) {
  std::array<char, kCopyBufferSize> buffer{};
  while (true) {
    auto got = file.read_some(buffer);
    if (!got)
      return platform::Unexpected{std::move(got).error()};
    if (*got == 0)
      return {};
    if (auto written = write_standard_output({buffer.data(), *got}); !written)
      return written;
  }
}

}  // namespace kelvo

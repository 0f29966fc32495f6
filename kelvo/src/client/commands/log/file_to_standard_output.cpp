#include "kelvo/src/client/commands/log/file_to_standard_output.hpp"

#include <array>

#include "kelvo/src/client/commands/log/copy_buffer_size.hpp"
#include "platform/os/standard_output.hpp"

namespace kelvo {

platform::Expected<void, platform::IoError> copy_file_to_standard_output(platform::os::File& file) {
  std::array<char, kCopyBufferSize> buffer{};
  while (true) {
    auto got = file.read_some(buffer);
    if (!got)
      return platform::Unexpected{std::move(got).error()};
    if (*got == 0)
      return {};
    if (auto written = platform::os::write_standard_output({buffer.data(), *got}); !written)
      return written;
  }
}

}  // namespace kelvo

#include <cstdio>
#include <fmt/format.h>
#include <string_view>

#include "kelvo/src/client/commands/log/print.hpp"
#include "kelvo/src/client/commands/log/summary.hpp"
#include "platform/os/standard_error.hpp"
#include "platform/os/standard_output.hpp"
#include "platform/os/stream_lock.hpp"
#include "platform/snappy/frame_decoder.hpp"

namespace kelvo {

void copy_remote_output(const kelvo_lib::TaskLogResponse& entry, const OutputStyle& style,
                        std::optional<std::uint64_t> lines) {
  if (!entry.output) {
    platform::os::print_standard_output(
        "Logs requested from kelvo daemon, but none received. Please report this bug.\n");
    return;
  }
  if (entry.output->empty())
    return;

  const std::optional<std::uint64_t> last_lines = entry.output_complete ? std::nullopt : lines;
  platform::os::print_standard_output(output_heading(style, last_lines));
  const std::string_view compressed(reinterpret_cast<const char*>(entry.output->data()),
                                    entry.output->size());
  auto copied = [&] {
    // No other write may land inside the output.
    const platform::os::StreamLock lock(stdout);
    auto decoded = platform::snappy::decode_frames(compressed, platform::os::write_standard_output);
    if (decoded)
      decoded = platform::os::flush_standard_output();
    return decoded;
  }();
  if (!copied)
    platform::os::print_standard_error(
        fmt::format("Error while parsing stdout: {}\n", copied.error().message()));
}

}  // namespace kelvo

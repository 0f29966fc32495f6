#include <fmt/format.h>

#include "kelvo/src/client/commands/log/file_to_standard_output.hpp"
#include "kelvo/src/client/commands/log/print.hpp"
#include "kelvo/src/client/commands/log/summary.hpp"
#include "kelvo_lib/src/log/last_lines.hpp"
#include "kelvo_lib/src/log/task_log.hpp"
#include "kelvo_lib/src/settings/paths.hpp"
#include "platform/os/standard_error.hpp"
#include "platform/os/standard_output.hpp"

namespace kelvo {

using platform::os::print_standard_error;

void copy_local_output(std::uint64_t task_id, const OutputStyle& style,
                       const kelvo_lib::Settings& settings, std::optional<std::uint64_t> lines) {
  auto file = kelvo_lib::open_task_log(task_id, kelvo_lib::kelvo_directory_path(settings.shared));
  if (!file) {
    print_standard_error(
        fmt::format("Failed to get log file handle: {}\n", file.error().message()));
    return;
  }
  const auto size = file->size();
  if (!size || *size == 0)
    return;

  std::optional<std::uint64_t> last_lines;
  if (lines) {
    const auto reached_start = kelvo_lib::seek_to_last_lines(*file, *lines);
    if (!reached_start) {
      print_standard_error(
          fmt::format("Failed reading local log file: {}\n", reached_start.error().message()));
      return;
    }
    if (!*reached_start)
      last_lines = lines;
  }
  print_standard_error(output_heading(style, last_lines));
  // Flushed here, so that a failure to write the output is told as this task's.
  auto copied = copy_file_to_standard_output(*file);
  if (copied)
    copied = platform::os::flush_standard_output();
  if (!copied)
    print_standard_error(
        fmt::format("Failed reading local log file: {}\n", copied.error().message()));
}

}  // namespace kelvo

#include "kelvo_lib/src/log/task_log.hpp"

#include <string>

namespace kelvo_lib {

std::filesystem::path task_log_path(std::uint64_t task_id,
                                    const std::filesystem::path& kelvo_directory) {
  return kelvo_directory / "task_logs" / (std::to_string(task_id) + ".log");
}

Result<platform::os::File> open_task_log(std::uint64_t task_id,
                                         const std::filesystem::path& kelvo_directory) {
  std::filesystem::path path = task_log_path(task_id, kelvo_directory);
  auto file = platform::os::File::open_read_only(path);
  if (!file) {
    return platform::Unexpected{
        LibraryError::IoPath{std::move(path), "getting log file handle", std::move(file).error()}};
  }
  return std::move(file).value();
}

}  // namespace kelvo_lib

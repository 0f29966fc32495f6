#pragma once

// The log file the daemon writes for each task, below the kelvo directory.

#include <cstdint>
#include <filesystem>

#include "kelvo_lib/src/error/library_error.hpp"
#include "platform/os/file.hpp"

namespace kelvo_lib {

// <kelvo directory>/task_logs/<id>.log
std::filesystem::path task_log_path(std::uint64_t task_id,
                                    const std::filesystem::path& kelvo_directory);

// Opens the task's log for reading; the daemon may go on writing it meanwhile.
Result<platform::os::File> open_task_log(std::uint64_t task_id,
                                         const std::filesystem::path& kelvo_directory);

}  // namespace kelvo_lib

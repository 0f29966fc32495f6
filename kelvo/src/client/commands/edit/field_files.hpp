#pragma once

// The files edit mode: one directory per task, named by its id, holding the
// files "command", "path", "label" and "priority".

#include <filesystem>

#include "kelvo_lib/src/task/editable_task.hpp"
#include "platform/log/report.hpp"

namespace kelvo {

// Creates the task's directory (which must not exist yet) in `base` and its
// four files.
platform::Expected<void, platform::log::Report> write_editable_fields(
    const kelvo_lib::EditableTask& task, const std::filesystem::path& base);

// Reads the four files back into the task, trimmed, and checks them in the
// order command, path, label, priority. Fields read before a failure stay
// replaced.
platform::Expected<void, platform::log::Report> read_back_edited_fields(
    kelvo_lib::EditableTask& task, const std::filesystem::path& base);

}  // namespace kelvo

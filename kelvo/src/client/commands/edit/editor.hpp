#pragma once

// Opening the user's editor (the command in EDITOR) on a file or directory and waiting for it.

#include <filesystem>

#include "kelvo_lib/src/settings/settings.hpp"
#include "platform/log/report.hpp"
#include "platform/os/expected.hpp"

namespace kelvo {

// Runs "$EDITOR <quoted path>" through the shell-command template; the editor also finds the
// path in KELVO_EDIT_PATH. Succeeds only when the started process exits with code 0. The editor
// decides on keyboard interrupts; a request to end kelvo ends the editor and fails the run.
platform::Expected<void, platform::log::Report> run_editor(const kelvo_lib::Settings& settings,
                                                           const std::filesystem::path& path);

}  // namespace kelvo

#pragma once

// Opening the user's editor (the command in EDITOR) on a file or directory and waiting for it.

#include <filesystem>
#include <source_location>
#include <string>

#include "kelvo_lib/src/settings/settings.hpp"
#include "platform/base/expected.hpp"
#include "platform/log/report.hpp"

namespace kelvo {

// The failure of an edit that a request to end kelvo cut short, named as the system names it.
platform::log::Report interrupted_by_signal(
    const std::string& signal_name,
    std::source_location location = std::source_location::current());

// Runs "$EDITOR <quoted path>" through the shell-command template; the editor also finds the
// path in KELVO_EDIT_PATH. Succeeds only when the started process exits with code 0. The editor
// decides on keyboard interrupts; a request to end kelvo ends the editor and fails the run.
platform::Expected<void, platform::log::Report> run_editor(const kelvo_lib::Settings& settings,
                                                           const std::filesystem::path& path);

}  // namespace kelvo

#pragma once

// The `completions` subcommand: a completion script for one shell, on standard output or as a
// file in a directory. Needs neither configuration nor daemon.

#include <filesystem>
#include <optional>

#include "kelvo/src/client/cli/shell.hpp"
#include "kelvo/src/client/commands/command_result.hpp"

namespace kelvo {

// The script's file name for the shell, formed from the program name.
std::string completion_file_name(Shell shell);

Reported<void> write_completion_script(
    Shell shell, const std::optional<std::filesystem::path>& output_directory);

}  // namespace kelvo

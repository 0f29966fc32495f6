#pragma once

// Turns a command text into a process description through the shell-command template: a list of
// texts in which "{{ kelvo_command_string }}" stands for the command text.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/base/expected.hpp"
#include "platform/log/report.hpp"
#include "platform/os/process.hpp"

namespace kelvo {

using PreparedCommand = platform::os::Command;

// The template on POSIX systems: the command text run by `sh -c`.
std::vector<std::string> posix_shell_command();
// The template of a Windows build: the command text inside PowerShell with UTF-8 output.
std::vector<std::string> powershell_shell_command();
// The template used when the daemon setting `shell_command` is absent.
std::vector<std::string> default_shell_command();

// Renders every element of the template (the daemon setting `shell_command`, or the default one
// without it) against the command text; the first becomes the program, the rest its arguments,
// and `env_vars` (the daemon setting of that name) the environment overrides. Fails when an
// element does not render or the configured template list is empty.
platform::Expected<PreparedCommand, platform::log::Report> compile_shell_command(
    const std::optional<std::vector<std::string>>& shell_command,
    const std::unordered_map<std::string, std::string>& env_vars, std::string_view command_text);

}  // namespace kelvo

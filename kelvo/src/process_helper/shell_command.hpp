#pragma once

// Turns a command text into a process description through the shell-command template: a list of
// texts in which "{{ kelvo_command_string }}" stands for the command text.

#include <string>
#include <string_view>
#include <vector>

#include "kelvo_lib/src/settings/settings.hpp"
#include "platform/log/report.hpp"
#include "platform/os/expected.hpp"
#include "platform/os/process.hpp"

namespace kelvo {

using PreparedCommand = platform::os::Command;

// The template on POSIX systems: the command text run by `sh -c`.
std::vector<std::string> posix_shell_command();
// The template of a Windows build: the command text inside PowerShell with UTF-8 output.
std::vector<std::string> powershell_shell_command();
// The template used when the daemon setting `shell_command` is absent.
std::vector<std::string> default_shell_command();

// Renders every template element against the command text; the first becomes the program, the
// rest its arguments, and the daemon setting `env_vars` the environment overrides. Fails when an
// element does not render or the configured template list is empty.
platform::Expected<PreparedCommand, platform::log::Report> compile_shell_command(
    const kelvo_lib::Settings& settings, std::string_view command_text);

}  // namespace kelvo

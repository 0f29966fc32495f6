#include "kelvo/src/client/completions/write_completion_script.hpp"

#include <cstdio>
#include <fmt/format.h>

#include "kelvo/src/client/cli/build_command.hpp"
#include "kelvo/src/client/completions/generators.hpp"
#include "platform/os/file.hpp"
#include "platform/os/standard_output.hpp"

namespace kelvo {
namespace {

// The scripts always complete this name, whatever the program was started as.
constexpr const char* PROGRAM_NAME = "kelvo";

std::string script_for(Shell shell) {
  const auto nodes = completions::walk_commands(build_command(), PROGRAM_NAME);
  switch (shell) {
    case Shell::Bash:
      return completions::bash_script(nodes);
    case Shell::Elvish:
      return completions::elvish_script(nodes);
    case Shell::Fish:
      return completions::fish_script(nodes);
    case Shell::PowerShell:
      return completions::powershell_script(nodes);
    case Shell::Zsh:
      return completions::zsh_script(nodes);
    case Shell::Nushell:
      return completions::nushell_script(nodes);
  }
  return {};
}

// Writes the script whole and closes the file; a script cut short is a failure.
platform::Expected<void, platform::IoError> write_file(const std::filesystem::path& path,
                                                       const std::string& script) {
  auto file = platform::os::File::create(path);
  if (!file)
    return platform::Unexpected{std::move(file).error()};
  auto written = file->write_all(script);
  if (!written)
    return written;
  return file->close();
}

}  // namespace

std::string completion_file_name(Shell shell) {
  const std::string program = PROGRAM_NAME;
  switch (shell) {
    case Shell::Bash:
      return program + ".bash";
    case Shell::Elvish:
      return program + ".elv";
    case Shell::Fish:
      return program + ".fish";
    case Shell::PowerShell:
      return "_" + program + ".ps1";
    case Shell::Zsh:
      return "_" + program;
    case Shell::Nushell:
      return program + ".nu";
  }
  return program;
}

Reported<void> write_completion_script(
    Shell shell, const std::optional<std::filesystem::path>& output_directory) {
  // Standard output is checked when the command ends.
  if (!output_directory) {
    platform::os::print_standard_output(script_for(shell));
    return {};
  }
  const std::filesystem::path path = *output_directory / completion_file_name(shell);
  if (auto written = write_file(path, script_for(shell)); !written) {
    return platform::Unexpected{
        Report(written.error())
            .wrap(fmt::format("Failed to generate completions for {}", shell_name(shell)))};
  }
  return {};
}

}  // namespace kelvo

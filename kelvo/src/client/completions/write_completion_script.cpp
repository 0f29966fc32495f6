#include "client/completions/write_completion_script.hpp"

#include <cerrno>
#include <cstdio>
#include <fmt/format.h>
#include <memory>

#include "client/cli/build_command.hpp"
#include "client/completions/generators.hpp"
#include "platform/os/io_error.hpp"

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

// A failed write (standard output closed, disk full) gives nothing to report: the script is
// simply incomplete.
void write_all(std::FILE* stream, const std::string& script) {
  std::fwrite(script.data(), 1, script.size(), stream);
  std::fflush(stream);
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

CommandResult write_completion_script(
    Shell shell, const std::optional<std::filesystem::path>& output_directory) {
  if (!output_directory) {
    write_all(stdout, script_for(shell));
    return {};
  }
  const std::filesystem::path path = *output_directory / completion_file_name(shell);
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"),
                                                             &std::fclose);
  if (!file) {
    return platform::Unexpected{
        Report(platform::IoError::from_os(errno))
            .wrap(fmt::format("Failed to generate completions for {}", shell_name(shell)))};
  }
  write_all(file.get(), script_for(shell));
  return {};
}

}  // namespace kelvo

#include "kelvo/src/client/commands/edit/editor.hpp"

#include <fmt/format.h>

#include "kelvo/src/process_helper/shell_command.hpp"
#include "platform/os/environment.hpp"
#include "platform/os/path_text.hpp"
#include "platform/os/process.hpp"
#include "platform/os/shell_quote.hpp"
#include "platform/os/standard_output.hpp"

namespace kelvo {

platform::log::Report interrupted_by_signal(const std::string& signal_name,
                                            std::source_location location) {
  return platform::log::Report(fmt::format("Interrupted by signal {}", signal_name), location);
}

platform::Expected<void, platform::log::Report> run_editor(const kelvo_lib::Settings& settings,
                                                           const std::filesystem::path& path) {
  using platform::log::Report;
  const std::optional<std::string> editor = platform::os::unicode_environment_variable("EDITOR");
  if (!editor) {
    return platform::Unexpected{
        Report("The '$EDITOR' environment variable couldn't be read. Aborting.")};
  }

  const std::string path_text = platform::os::path_to_lossy_text(path);
  const std::string command_text =
      fmt::format("{} {}", *editor, platform::os::quote_shell_word(path_text));

  // The editor learns the path from the environment too.
  std::unordered_map<std::string, std::string> env_vars = settings.daemon.env_vars;
  env_vars["KELVO_EDIT_PATH"] = path_text;
  auto command = compile_shell_command(settings.daemon.shell_command, env_vars, command_text);
  if (!command)
    return platform::Unexpected{std::move(command).error()};

  // What kelvo printed so far shows before the editor takes the terminal.
  platform::os::settle_standard_output();
  auto end = platform::os::run_interactive(*command);
  if (!end) {
    return platform::Unexpected{
        Report(end.error()).wrap("Editor command did somehow fail. Aborting.")};
  }
  if (const auto* interrupted = std::get_if<platform::os::Interrupted>(&*end)) {
    return platform::Unexpected{interrupted_by_signal(interrupted->signal_name)};
  }
  if (!std::get<platform::os::ExitStatus>(*end).success()) {
    return platform::Unexpected{Report("The editor exited with a non-zero code. Aborting.")};
  }
  return {};
}

}  // namespace kelvo

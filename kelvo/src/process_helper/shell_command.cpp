#include "kelvo/src/process_helper/shell_command.hpp"

#include <fmt/format.h>

#include "platform/debug/formatter.hpp"
#include "platform/log/event.hpp"
#include "platform/os/shell_quote.hpp"
#include "platform/template/template.hpp"

namespace kelvo {
namespace {

constexpr std::string_view kTarget = "kelvo::process_helper";
constexpr std::string_view kVariable = "kelvo_command_string";

// Names stay readable in the log; values may hold secrets and never reach it.
std::string redacted_debug(const std::unordered_map<std::string, std::string>& variables) {
  platform::debug::Formatter f(false);
  platform::debug::MapBuilder map(f);
  for (const auto& [name, value] : variables) {
    map.entry(name, platform::debug::Verbatim{"<redacted>"});
  }
  map.finish();
  return f.take();
}

void log_prepared_command(const PreparedCommand& command) {
  using platform::log::Level;
  if (!platform::log::enabled(Level::Debug, kTarget))
    return;
  platform::log::emit(platform::log::Event{Level::Debug,
                                           std::string(kTarget),
                                           "Prepared command before spawn",
                                           {{"command", platform::debug::to_debug(command)}},
                                           std::source_location::current()});
}

}  // namespace

std::vector<std::string> posix_shell_command() {
  return {"sh", "-c", "{{ kelvo_command_string }}"};
}

std::vector<std::string> powershell_shell_command() {
  return {"powershell", "-c",
          "[Console]::OutputEncoding = [Text.UTF8Encoding]::UTF8; {{ kelvo_command_string }}"};
}

std::vector<std::string> default_shell_command() {
  switch (platform::os::system_shell()) {
    case platform::os::SystemShell::PowerShell:
      return powershell_shell_command();
    case platform::os::SystemShell::Posix:
      break;
  }
  return posix_shell_command();
}

platform::Expected<PreparedCommand, platform::log::Report> compile_shell_command(
    const std::optional<std::vector<std::string>>& shell_command,
    const std::unordered_map<std::string, std::string>& env_vars, std::string_view command_text) {
  const std::vector<std::string> templates = shell_command.value_or(default_shell_command());
  if (templates.empty()) {
    return platform::Unexpected{platform::log::Report(
        "The daemon setting 'shell_command' is an empty list; it needs at least the program to "
        "start.")};
  }

  const platform::templates::Variables data = {{std::string(kVariable), std::string(command_text)}};
  std::vector<std::string> rendered;
  for (const auto& element : templates) {
    auto text = platform::templates::render(element, data);
    if (!text) {
      return platform::Unexpected{
          platform::log::Report(std::move(text).error().message)
              .wrap(
                  fmt::format("Failed to render shell command for template: {} and parameters: {}",
                              element, platform::debug::to_debug(data)))};
    }
    rendered.push_back(std::move(*text));
  }

  PreparedCommand command{rendered.front(), {rendered.begin() + 1, rendered.end()}, {}};
  if (!env_vars.empty()) {
    KELVO_INFO(kTarget, "Inject environment variables: {}", redacted_debug(env_vars));
    for (const auto& [name, value] : env_vars)
      command.env[name] = value;
  }
  log_prepared_command(command);
  return command;
}

}  // namespace kelvo

#include "kelvo/src/process_helper/shell_command.hpp"

#include <memory>
#include <vector>

#include "platform/log/event.hpp"
#include "platform/os/shell_quote.hpp"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

using Strings = std::vector<std::string>;
using EnvVars = std::unordered_map<std::string, std::string>;

TEST(ShellCommand, DefaultTemplates) {
  EXPECT_EQ(powershell_shell_command(),
            (Strings{"powershell", "-c",
                     "[Console]::OutputEncoding = [Text.UTF8Encoding]::UTF8; "
                     "{{ kelvo_command_string }}"}));
  EXPECT_EQ(posix_shell_command(), (Strings{"sh", "-c", "{{ kelvo_command_string }}"}));
  EXPECT_EQ(default_shell_command(),
            platform::os::system_shell() == platform::os::SystemShell::PowerShell
                ? powershell_shell_command()
                : posix_shell_command());
}

TEST(ShellCommand, RendersEveryElementOfTheTemplate) {
  const std::string text = R"(vim "a b" && echo {{ x }} <&> 'q' \)";
  const bool powershell = platform::os::system_shell() == platform::os::SystemShell::PowerShell;
  const std::string default_program = powershell ? "powershell" : "sh";
  const std::string default_script =
      powershell ? "[Console]::OutputEncoding = [Text.UTF8Encoding]::UTF8; " + text : text;
  struct Case {
    std::string name;
    std::optional<Strings> shell_command;
    std::string program;
    Strings args;
  };
  const Case cases[] = {
      {"default", std::nullopt, default_program, {"-c", default_script}},
      {"cmd style", Strings{"cmd", "/C", "{{ kelvo_command_string }}"}, "cmd", {"/C", text}},
      {"bare variable", Strings{"{{kelvo_command_string}}"}, text, {}},
      {"triple braces, used twice",
       Strings{"bash", "-c", "{{{kelvo_command_string}}}; {{ kelvo_command_string }}"},
       "bash",
       {"-c", text + "; " + text}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto command = compile_shell_command(c.shell_command, EnvVars{}, text);
    ASSERT_TRUE(command) << command.error().layout();
    EXPECT_EQ(command->program, c.program);
    EXPECT_EQ(command->args, c.args);
    EXPECT_TRUE(command->env.empty());
  }
}

TEST(ShellCommand, FailuresBecomeReports) {
  struct Case {
    std::string name;
    Strings shell_command;
    Strings chain;
  };
  const Case cases[] = {
      {"unknown variable",
       {"sh", "-c", "{{ kelvo_comand_string }}"},
       {R"(Failed to render shell command for template: {{ kelvo_comand_string }} and parameters: {"kelvo_command_string": "vi \"x\""})",
        "unknown variable 'kelvo_comand_string' in expression at byte 0"}},
      {"invalid syntax",
       {"sh", "-c {{ kelvo_command_string"},
       {R"(Failed to render shell command for template: -c {{ kelvo_command_string and parameters: {"kelvo_command_string": "vi \"x\""})",
        "unclosed expression at byte 3"}},
      {"empty list",
       {},
       {"The daemon setting 'shell_command' is an empty list; it needs at least the program to "
        "start."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto command = compile_shell_command(c.shell_command, EnvVars{}, R"(vi "x")");
    ASSERT_FALSE(command);
    EXPECT_EQ(command.error().chain(), c.chain);
  }
}

TEST(ShellCommand, InjectsEnvironmentVariablesAndLogsThemRedacted) {
  auto sink = std::make_shared<platform::log::CaptureSink>();
  platform::log::ScopedSink scoped(sink);
  auto command = compile_shell_command(Strings{"sh", "-c", "{{ kelvo_command_string }}"},
                                       {{"A", "1"}}, "true");
  ASSERT_TRUE(command);
  EXPECT_EQ(command->env, (std::map<std::string, std::string>{{"A", "1"}}));

  const std::vector<platform::log::Event> events = sink->events();
  ASSERT_EQ(events.size(), 2u);
  const auto& inject = events[0];
  EXPECT_EQ(inject.level, platform::log::Level::Info);
  EXPECT_EQ(inject.target, "kelvo::process_helper");
  EXPECT_EQ(inject.message, R"(Inject environment variables: {"A": <redacted>})");
  const auto& prepared = events[1];
  EXPECT_EQ(prepared.level, platform::log::Level::Debug);
  EXPECT_EQ(prepared.message, "Prepared command before spawn");
  ASSERT_EQ(prepared.fields.size(), 1u);
  EXPECT_EQ(prepared.fields[0].name, "command");
  EXPECT_EQ(prepared.fields[0].value, R"("sh" "-c" "true")");
}

TEST(ShellCommand, EmptyEnvironmentVariablesGiveNoInjectionEvent) {
  auto sink = std::make_shared<platform::log::CaptureSink>();
  platform::log::ScopedSink scoped(sink);
  auto command = compile_shell_command(std::nullopt, EnvVars{}, "true");
  ASSERT_TRUE(command);
  EXPECT_TRUE(command->env.empty());
  ASSERT_EQ(sink->events().size(), 1u);
  EXPECT_EQ(sink->events()[0].message, "Prepared command before spawn");
}

}  // namespace
}  // namespace kelvo

#include <fmt/format.h>

#include "kelvo/src/client/completions/generators.hpp"

namespace kelvo::completions {
namespace {

std::string literal(std::string_view text) {
  return "'" + escaped(text, "\\'", "\\") + "'";
}

// The name of the script's function that tells which command the typed words lead to.
std::string command_test(const std::string& program) {
  return "__fish_" + program + "_using_command";
}

// The function walks the typed words down the tree of commands, so that a nested command is told
// apart from a top-level one of the same name ("group add" from "add").
std::string command_test_function(const std::vector<CommandNode>& nodes) {
  std::string commands;
  for (const auto& node : nodes)
    commands += " " + literal(node.joined(" "));
  const std::string& program = nodes.front().path.front();
  return fmt::format(
      "function {0}\n"
      "    set -l commands{1}\n"
      "    set -l command {2}\n"
      "    for word in (commandline -opc)[2..]\n"
      "        if contains -- \"$command $word\" $commands\n"
      "            set command \"$command $word\"\n"
      "        end\n"
      "    end\n"
      "    test \"$command\" = \"$argv\"\n"
      "end\n\n",
      command_test(program), commands, literal(program));
}

// True while the words typed so far lead to `node` and no further.
std::string condition(const CommandNode& node) {
  return literal(command_test(node.path.front()) + " " + node.joined(" "));
}

std::string option_line(const std::string& program, const std::string& when,
                        const OptionEntry& option) {
  std::string line = fmt::format("complete -c {} -n {}", program, when);
  if (option.short_name)
    line += fmt::format(" -s {}", *option.short_name);
  if (option.long_name)
    line += fmt::format(" -l {}", *option.long_name);
  if (option.takes_value) {
    line += " -r";
    if (!option.values.empty())
      line += " -f -a " + literal(fmt::format("{}", fmt::join(option.values, " ")));
    if (option.hint == platform::cli::ValueHint::DirPath)
      line += " -f -a '(__fish_complete_directories)'";
  }
  if (!option.help.empty())
    line += " -d " + literal(option.help);
  return line + "\n";
}

}  // namespace

std::string fish_script(const std::vector<CommandNode>& nodes) {
  const std::string& program = nodes.front().path.front();
  std::string script = command_test_function(nodes);
  for (const auto& node : nodes) {
    const std::string when = condition(node);
    for (const auto& option : node.options)
      script += option_line(program, when, option);
    for (const auto& positional : node.positionals) {
      if (positional.values.empty())
        continue;
      script += fmt::format("complete -c {} -n {} -f -a {}\n", program, when,
                            literal(fmt::format("{}", fmt::join(positional.values, " "))));
    }
    for (const auto& subcommand : node.subcommands) {
      script +=
          fmt::format("complete -c {} -n {} -f -a {}", program, when, literal(subcommand.name));
      if (!subcommand.about.empty())
        script += " -d " + literal(subcommand.about);
      script += "\n";
    }
  }
  return script;
}

}  // namespace kelvo::completions

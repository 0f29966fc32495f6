#include <fmt/format.h>

#include "client/completions/generators.hpp"

namespace kelvo::completions {
namespace {

std::string literal(std::string_view text) {
  return "'" + escaped(text, "\\'", "\\") + "'";
}

std::string joined_names(const std::vector<SubcommandEntry>& subcommands) {
  std::string names;
  for (const auto& subcommand : subcommands)
    names += (names.empty() ? "" : " ") + subcommand.name;
  return names;
}

// True while the words typed so far lead to `node` and no further.
std::string condition(const CommandNode& node) {
  std::string test = node.path.size() == 1 ? "__fish_use_subcommand" : "";
  for (std::size_t i = 1; i < node.path.size(); ++i) {
    test += fmt::format("{}__fish_seen_subcommand_from {}", i == 1 ? "" : "; and ", node.path[i]);
  }
  if (node.path.size() > 1 && !node.subcommands.empty()) {
    test += "; and not __fish_seen_subcommand_from " + joined_names(node.subcommands);
  }
  return literal(test);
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
  std::string script;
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

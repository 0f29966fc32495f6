#include <fmt/format.h>

#include "kelvo/src/client/completions/generators.hpp"

namespace kelvo::completions {
namespace {

using platform::cli::ValueHint;

// A text inside single quotes: each quote closes the quoting, stands escaped and reopens it.
std::string in_single_quotes(std::string_view text) {
  return escaped(text, "'", "'\\'");
}

// A text inside the square brackets of an _arguments spec, itself inside single quotes.
std::string help_text(std::string_view text) {
  return in_single_quotes(escaped(text, "[]:\\", "\\"));
}

std::string function_name(const CommandNode& node) {
  return "_" + node.joined("__");
}

std::string action(const std::vector<std::string>& values, ValueHint hint) {
  if (!values.empty())
    return fmt::format("({})", fmt::join(values, " "));
  switch (hint) {
    case ValueHint::DirPath:
      return "_files -/";
    case ValueHint::FilePath:
      return "_files";
    case ValueHint::CommandWithArguments:
      return "_cmdambivalent";
    case ValueHint::Unknown:
      break;
  }
  return "_default";
}

std::string option_specs(const OptionEntry& option) {
  const std::string value = option.takes_value ? fmt::format(":{}:{}", help_text(option.help),
                                                             action(option.values, option.hint))
                                               : "";
  std::string specs;
  auto add = [&](const std::string& name, const char* joiner) {
    specs += fmt::format("        '*{}{}[{}]{}' \\\n", name, option.takes_value ? joiner : "",
                         help_text(option.help), value);
  };
  if (option.short_name)
    add(std::string("-") + *option.short_name, "+");
  if (option.long_name)
    add("--" + *option.long_name, "=");
  return specs;
}

std::string positional_spec(const PositionalEntry& positional) {
  const std::string count = positional.many ? "*" : "";
  const std::string optional = positional.required && !positional.many ? "" : ":";
  return fmt::format("        '{}{}:{}:{}' \\\n", count, optional, help_text(positional.name),
                     action(positional.values, positional.hint));
}

std::string function_of(const CommandNode& node) {
  std::string specs;
  for (const auto& option : node.options)
    specs += option_specs(option);
  for (const auto& positional : node.positionals)
    specs += positional_spec(positional);
  if (node.subcommands.empty()) {
    return fmt::format("{}() {{\n    _arguments -s -S \\\n{}        && return 0\n}}\n\n",
                       function_name(node), specs);
  }
  std::string names;
  std::string branches;
  for (const auto& subcommand : node.subcommands) {
    names += fmt::format("            '{}:{}'\n", subcommand.name,
                         in_single_quotes(escaped(subcommand.about, ":\\", "\\")));
    const std::string child = function_name(node) + "__" + subcommand.name;
    branches += fmt::format("                ({}) (( $+functions[{}] )) && {} ;;\n",
                            subcommand.name, child, child);
  }
  return fmt::format(
      "{0}() {{\n"
      "    local curcontext=\"$curcontext\" state line\n"
      "    _arguments -s -S -C \\\n"
      "{1}"
      "        ': :->command' \\\n"
      "        '*:: :->argument' \\\n"
      "        && return 0\n"
      "    case $state in\n"
      "        command)\n"
      "            local commands; commands=(\n"
      "{2}"
      "            )\n"
      "            _describe -t commands 'command' commands\n"
      "            ;;\n"
      "        argument)\n"
      "            case $line[1] in\n"
      "{3}"
      "            esac\n"
      "            ;;\n"
      "    esac\n"
      "}}\n\n",
      function_name(node), specs, names, branches);
}

}  // namespace

std::string zsh_script(const std::vector<CommandNode>& nodes) {
  const std::string& program = nodes.front().path.front();
  std::string functions;
  for (const auto& node : nodes)
    functions += function_of(node);
  return fmt::format(
      "#compdef {0}\n\n{1}"
      "if [ \"$funcstack[1]\" = \"_{0}\" ]; then\n"
      "    _{0} \"$@\"\n"
      "else\n"
      "    compdef _{0} {0}\n"
      "fi\n",
      program, functions);
}

}  // namespace kelvo::completions

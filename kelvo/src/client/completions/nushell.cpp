#include <algorithm>
#include <fmt/format.h>

#include "kelvo/src/client/completions/generators.hpp"

namespace kelvo::completions {
namespace {

std::string literal(std::string_view text) {
  return "\"" + escaped(text, "\\\"", "\\") + "\"";
}

std::string identifier(std::string name) {
  std::replace(name.begin(), name.end(), '-', '_');
  return name;
}

std::string comment(const std::string& help) {
  return help.empty() ? "" : "  # " + help;
}

// A command listing the fixed values of one argument, for the argument's type annotation.
std::string values_command(const CommandNode& node, const std::string& argument,
                           const std::vector<std::string>& values, std::string& definitions) {
  if (values.empty())
    return "";
  const std::string name = fmt::format("nu-complete {} {}", node.joined(" "), argument);
  std::string list;
  for (const auto& value : values)
    list += (list.empty() ? "" : " ") + literal(value);
  definitions += fmt::format("  def {} [] {{\n    [ {} ]\n  }}\n\n", literal(name), list);
  return "@" + literal(name);
}

std::string option_line(const CommandNode& node, const OptionEntry& option,
                        std::string& definitions) {
  std::string flag = option.long_name ? "--" + *option.long_name : "";
  if (option.short_name) {
    flag += option.long_name ? fmt::format("(-{})", *option.short_name)
                             : fmt::format("-{}", *option.short_name);
  }
  if (option.takes_value) {
    flag += ": string" +
            values_command(node, option.long_name.value_or(std::string(1, *option.short_name)),
                           option.values, definitions);
  }
  return fmt::format("    {}{}\n", flag, comment(option.help));
}

std::string positional_line(const CommandNode& node, const PositionalEntry& positional,
                            std::string& definitions) {
  const std::string name = identifier(positional.name);
  const std::string prefix = positional.many ? "..." : "";
  const std::string mark = positional.many || positional.required ? "" : "?";
  return fmt::format("    {}{}{}: string{}{}\n", prefix, name, mark,
                     values_command(node, positional.name, positional.values, definitions),
                     comment(positional.help));
}

}  // namespace

std::string nushell_script(const std::vector<CommandNode>& nodes) {
  std::string definitions;
  std::string externs;
  for (const auto& node : nodes) {
    std::string lines;
    for (const auto& positional : node.positionals)
      lines += positional_line(node, positional, definitions);
    for (const auto& option : node.options)
      lines += option_line(node, option, definitions);
    if (!node.about.empty())
      externs += "  # " + node.about + "\n";
    externs += fmt::format("  export extern {} [\n{}  ]\n\n", literal(node.joined(" ")), lines);
  }
  return fmt::format("module completions {{\n\n{}{}}}\n\nexport use completions *\n", definitions,
                     externs);
}

}  // namespace kelvo::completions

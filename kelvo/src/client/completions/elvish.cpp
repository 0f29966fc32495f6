#include <fmt/format.h>

#include "kelvo/src/client/completions/generators.hpp"

namespace kelvo::completions {
namespace {

std::string literal(std::string_view text) {
  return "'" + escaped(text, "'", "'") + "'";
}

std::string candidate(const std::string& word, const std::string& help) {
  return fmt::format("            cand {} {}\n", literal(word), literal(help));
}

}  // namespace

std::string elvish_script(const std::vector<CommandNode>& nodes) {
  const std::string& program = nodes.front().path.front();
  std::string table;
  for (const auto& node : nodes) {
    table += fmt::format("        &{}= {{\n", literal(node.joined(";")));
    for (const auto& option : node.options) {
      if (option.short_name)
        table += candidate(std::string("-") + *option.short_name, option.help);
      if (option.long_name)
        table += candidate("--" + *option.long_name, option.help);
    }
    for (const auto& positional : node.positionals) {
      for (const auto& value : positional.values)
        table += candidate(value, positional.help);
    }
    for (const auto& subcommand : node.subcommands)
      table += candidate(subcommand.name, subcommand.about);
    table += "        }\n";
  }
  return fmt::format(
      "use builtin;\n"
      "use str;\n"
      "\n"
      "set edit:completion:arg-completer[{0}] = {{|@words|\n"
      "    fn cand {{|text desc|\n"
      "        edit:complex-candidate $text &display=$text' '$desc\n"
      "    }}\n"
      "    var completions = [\n"
      "{1}"
      "    ]\n"
      "    var command = {2}\n"
      "    for word $words[1..-1] {{\n"
      "        if (has-key $completions $command';'$word) {{\n"
      "            set command = $command';'$word\n"
      "        }}\n"
      "    }}\n"
      "    if (has-key $completions $command) {{\n"
      "        $completions[$command]\n"
      "    }}\n"
      "}}\n",
      program, table, literal(program));
}

}  // namespace kelvo::completions

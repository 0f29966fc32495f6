#include <fmt/format.h>

#include "kelvo/src/client/completions/generators.hpp"

namespace kelvo::completions {
namespace {

using platform::cli::ValueHint;

std::string words_of(const CommandNode& node) {
  std::string words;
  auto add = [&](const std::string& word) { words += (words.empty() ? "" : " ") + word; };
  for (const auto& option : node.options) {
    if (option.short_name)
      add(std::string("-") + *option.short_name);
    if (option.long_name)
      add("--" + *option.long_name);
  }
  for (const auto& positional : node.positionals) {
    for (const auto& value : positional.values)
      add(value);
  }
  for (const auto& subcommand : node.subcommands)
    add(subcommand.name);
  return words;
}

std::string value_completion(const OptionEntry& option) {
  if (!option.values.empty()) {
    std::string values;
    for (const auto& value : option.values)
      values += (values.empty() ? "" : " ") + value;
    return fmt::format("COMPREPLY=($(compgen -W \"{}\" -- \"${{cur}}\"))", values);
  }
  if (option.hint == ValueHint::DirPath)
    return "COMPREPLY=($(compgen -d -- \"${cur}\"))";
  if (option.hint == ValueHint::CommandWithArguments) {
    return "COMPREPLY=($(compgen -c -- \"${cur}\"))";
  }
  return "COMPREPLY=($(compgen -f -- \"${cur}\"))";
}

std::string value_cases(const CommandNode& node) {
  std::string cases;
  for (const auto& option : node.options) {
    if (!option.takes_value)
      continue;
    std::string names;
    if (option.long_name)
      names = "--" + *option.long_name;
    if (option.short_name)
      names += (names.empty() ? "-" : "|-") + std::string(1, *option.short_name);
    cases += fmt::format(
        "                {})\n                    {}\n                    return 0\n"
        "                    ;;\n",
        names, value_completion(option));
  }
  return cases;
}

}  // namespace

std::string bash_script(const std::vector<CommandNode>& nodes) {
  const std::string program = nodes.front().path.front();
  std::string steps;
  std::string bodies;
  for (const auto& node : nodes) {
    const std::string id = node.joined("__");
    for (const auto& subcommand : node.subcommands) {
      steps +=
          fmt::format("            {},{})\n                cmd=\"{}__{}\"\n                ;;\n",
                      id, subcommand.name, id, subcommand.name);
    }
    bodies += fmt::format(
        "        {0})\n"
        "            opts=\"{1}\"\n"
        "            if [[ ${{cur}} == -* ]]; then\n"
        "                COMPREPLY=($(compgen -W \"${{opts}}\" -- \"${{cur}}\"))\n"
        "                return 0\n"
        "            fi\n"
        "            case \"${{prev}}\" in\n"
        "{2}"
        "            esac\n"
        "            COMPREPLY=($(compgen -W \"${{opts}}\" -- \"${{cur}}\"))\n"
        "            return 0\n"
        "            ;;\n",
        id, words_of(node), value_cases(node));
  }
  return fmt::format(
      "_{0}() {{\n"
      "    local i cur prev opts cmd\n"
      "    COMPREPLY=()\n"
      "    cur=\"${{COMP_WORDS[COMP_CWORD]}}\"\n"
      "    prev=\"${{COMP_WORDS[COMP_CWORD-1]}}\"\n"
      "    cmd=\"\"\n"
      "    opts=\"\"\n"
      "\n"
      "    for i in \"${{COMP_WORDS[@]:0:COMP_CWORD}}\"; do\n"
      "        case \"${{cmd}},${{i}}\" in\n"
      "            ,*)\n"
      "                cmd=\"{0}\"\n"
      "                ;;\n"
      "{1}"
      "            *)\n"
      "                ;;\n"
      "        esac\n"
      "    done\n"
      "\n"
      "    case \"${{cmd}}\" in\n"
      "{2}"
      "    esac\n"
      "}}\n"
      "\n"
      "complete -F _{0} -o bashdefault -o default {0}\n",
      program, steps, bodies);
}

}  // namespace kelvo::completions

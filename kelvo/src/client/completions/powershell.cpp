#include <fmt/format.h>

#include "kelvo/src/client/completions/generators.hpp"

namespace kelvo::completions {
namespace {

std::string literal(std::string_view text) {
  return "'" + escaped(text, "'", "'") + "'";
}

std::string result(const std::string& word, const char* type, const std::string& help) {
  // An empty tool tip is refused by the shell; the word stands in for it.
  return fmt::format(
      "            [CompletionResult]::new({0}, {0}, [CompletionResultType]::{1}, {2})\n",
      literal(word), type, literal(help.empty() ? word : help));
}

}  // namespace

std::string powershell_script(const std::vector<CommandNode>& nodes) {
  const std::string& program = nodes.front().path.front();
  std::string paths;
  std::string cases;
  for (const auto& node : nodes) {
    paths += fmt::format("{}{}", paths.empty() ? "" : ", ", literal(node.joined(";")));
    cases += fmt::format("        {} {{\n", literal(node.joined(";")));
    for (const auto& option : node.options) {
      if (option.short_name) {
        cases += result(std::string("-") + *option.short_name, "ParameterName", option.help);
      }
      if (option.long_name)
        cases += result("--" + *option.long_name, "ParameterName", option.help);
    }
    for (const auto& positional : node.positionals) {
      for (const auto& value : positional.values) {
        cases += result(value, "ParameterValue", positional.help);
      }
    }
    for (const auto& subcommand : node.subcommands) {
      cases += result(subcommand.name, "ParameterValue", subcommand.about);
    }
    cases += "            break\n        }\n";
  }
  return fmt::format(
      "using namespace System.Management.Automation\n"
      "using namespace System.Management.Automation.Language\n"
      "\n"
      "Register-ArgumentCompleter -Native -CommandName {0} -ScriptBlock {{\n"
      "    param($wordToComplete, $commandAst, $cursorPosition)\n"
      "\n"
      "    $paths = @({1})\n"
      "    $command = {0}\n"
      "    $elements = $commandAst.CommandElements\n"
      "    for ($i = 1; $i -lt $elements.Count; $i++) {{\n"
      "        $element = $elements[$i]\n"
      "        if ($element -isnot [StringConstantExpressionAst] -or\n"
      "            $element.Extent.StartOffset -ge $cursorPosition) {{\n"
      "            break\n"
      "        }}\n"
      "        $candidate = $command + ';' + $element.Value\n"
      "        if ($paths -contains $candidate) {{\n"
      "            $command = $candidate\n"
      "        }}\n"
      "    }}\n"
      "\n"
      "    $completions = @(switch ($command) {{\n"
      "{2}"
      "    }})\n"
      "\n"
      "    $completions.Where{{ $_.CompletionText -like \"$wordToComplete*\" }} |\n"
      "        Sort-Object -Property ListItemText\n"
      "}}\n",
      literal(program), paths, cases);
}

}  // namespace kelvo::completions

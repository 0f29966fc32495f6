#pragma once

// The command definition flattened into what every completion script needs: one node per command,
// parents before children, each with the words that may follow it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cli/command.hpp"

namespace kelvo::completions {

struct OptionEntry {
  std::optional<char> short_name;
  std::optional<std::string> long_name;
  std::string help;  // first line only
  bool takes_value = false;
  std::vector<std::string> values;  // the possible values, when the parser has a fixed list
  platform::cli::ValueHint hint = platform::cli::ValueHint::Unknown;
};

struct PositionalEntry {
  std::string name;  // the argument id
  std::string help;
  bool required = false;
  bool many = false;
  std::vector<std::string> values;
  platform::cli::ValueHint hint = platform::cli::ValueHint::Unknown;
};

struct SubcommandEntry {
  std::string name;  // the name or a visible alias
  std::string about;
};

struct CommandNode {
  // The program name, then the subcommand names down to this command.
  std::vector<std::string> path;
  std::string about;
  std::vector<OptionEntry> options;
  std::vector<PositionalEntry> positionals;
  std::vector<SubcommandEntry> subcommands;

  // The path joined with `separator`.
  std::string joined(std::string_view separator) const;
};

// Every command of the finalized definition, depth first, the top-level command named
// `program_name`.
std::vector<CommandNode> walk_commands(const platform::cli::Command& command,
                                       std::string_view program_name);

// The help text up to its first line end.
std::string first_line(std::string_view text);

// `text` with every occurrence of the characters in `special` preceded by `escape`.
std::string escaped(std::string_view text, std::string_view special, std::string_view escape);

}  // namespace kelvo::completions

#include "kelvo/src/client/completions/completion_walk.hpp"

namespace kelvo::completions {
namespace {

using platform::cli::Arg;
using platform::cli::Command;

std::vector<std::string> value_names(const Arg& arg) {
  std::vector<std::string> names;
  for (const auto& possible : arg.parser().possible_values())
    names.push_back(possible.name);
  return names;
}

CommandNode node_of(const Command& command, std::vector<std::string> path) {
  CommandNode node{std::move(path), first_line(command.about()), {}, {}, {}};
  for (const Arg& arg : command.args()) {
    const bool many = arg.action() == platform::cli::ArgAction::Append || arg.one_or_more();
    if (arg.is_positional()) {
      node.positionals.push_back({arg.id(), first_line(arg.help()), arg.is_required(), many,
                                  value_names(arg), arg.hint()});
    } else {
      node.options.push_back({arg.short_name(), arg.long_name(), first_line(arg.help()),
                              arg.takes_value(), value_names(arg), arg.hint()});
    }
  }
  for (const Command& subcommand : command.subcommands()) {
    node.subcommands.push_back({subcommand.name(), first_line(subcommand.about())});
    for (const auto& alias : subcommand.aliases()) {
      if (!alias.hidden)
        node.subcommands.push_back({alias.name, first_line(subcommand.about())});
    }
  }
  return node;
}

void walk(const Command& command, std::vector<std::string> path, std::vector<CommandNode>& nodes) {
  nodes.push_back(node_of(command, path));
  for (const Command& subcommand : command.subcommands()) {
    auto child_path = path;
    child_path.push_back(subcommand.name());
    walk(subcommand, std::move(child_path), nodes);
  }
}

}  // namespace

std::string CommandNode::joined(std::string_view separator) const {
  std::string text;
  for (const auto& name : path) {
    if (!text.empty())
      text += separator;
    text += name;
  }
  return text;
}

std::vector<CommandNode> walk_commands(const Command& command, std::string_view program_name) {
  std::vector<CommandNode> nodes;
  walk(command.finalized(), {std::string(program_name)}, nodes);
  return nodes;
}

std::string first_line(std::string_view text) {
  return std::string(text.substr(0, text.find('\n')));
}

std::string escaped(std::string_view text, std::string_view special, std::string_view escape) {
  std::string result;
  for (char c : text) {
    if (special.find(c) != std::string_view::npos)
      result += escape;
    result += c;
  }
  return result;
}

}  // namespace kelvo::completions

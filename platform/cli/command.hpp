#pragma once

// A command of the command line: its texts, settings, arguments and subcommands. Built with chained
// setters; read through const getters (the walk the help renderer and the completion generators
// use).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cli/arg.hpp"

namespace platform::cli {

struct Alias {
  std::string name;
  bool hidden = false;
};

// A named set of argument ids. The groups of this program restrict nothing; they are kept in the
// model so that the walk shows them.
struct ArgGroup {
  std::string id;
  std::vector<std::string> members;
};

class Command {
 public:
  explicit Command(std::string name);

  Command alias(std::string name) &&;
  Command hidden_alias(std::string name) &&;
  Command about(std::string text) &&;
  Command long_about(std::string text) &&;
  Command after_help(std::string text) &&;
  Command version(std::string text) &&;
  // The last positional takes every word from its first one on, options included.
  Command trailing_var_arg() &&;
  Command subcommand_required() &&;
  // Given no word at all, the command shows its help on standard error as a usage error.
  Command arg_required_else_help() &&;
  Command arg(Arg arg) &&;
  Command group(ArgGroup group) &&;
  Command subcommand(Command command) &&;

  const std::string& name() const { return name_; }
  const std::vector<Alias>& aliases() const { return aliases_; }
  const std::string& about() const { return about_; }
  // Empty when the command has no long about of its own.
  const std::string& long_about() const { return long_about_; }
  const std::string& after_help() const { return after_help_; }
  const std::optional<std::string>& version() const { return version_; }
  bool is_trailing_var_arg() const { return trailing_var_arg_; }
  bool is_subcommand_required() const { return subcommand_required_; }
  bool is_arg_required_else_help() const { return arg_required_else_help_; }
  const std::vector<Arg>& args() const { return args_; }
  const std::vector<ArgGroup>& groups() const { return groups_; }
  const std::vector<Command>& subcommands() const { return subcommands_; }
  // True for the "help" subcommand that finalized() adds.
  bool is_help_subcommand() const { return help_subcommand_; }

  const Arg* find_arg(std::string_view id) const;
  const Arg* find_long(std::string_view name) const;
  const Arg* find_short(char letter) const;
  // By name or alias, hidden or not.
  const Command* find_subcommand(std::string_view word) const;
  std::vector<const Arg*> positionals() const;

  // The command with what every command gets: -h/--help everywhere, -V/--version where a version
  // is set, and a "help" subcommand wherever there are subcommands. Also checks the definition
  // (unique ids and names, known ids in conflicts, requirements and groups) and throws
  // std::logic_error when it is inconsistent. The parser works on this form; completion
  // generators should walk it too.
  Command finalized() const;

 private:
  static Command make_help_subcommand();

  std::string name_;
  std::vector<Alias> aliases_;
  std::string about_;
  std::string long_about_;
  std::string after_help_;
  std::optional<std::string> version_;
  bool trailing_var_arg_ = false;
  bool subcommand_required_ = false;
  bool arg_required_else_help_ = false;
  bool help_subcommand_ = false;
  bool finalized_ = false;
  std::vector<Arg> args_;
  std::vector<ArgGroup> groups_;
  std::vector<Command> subcommands_;
};

}  // namespace platform::cli

#pragma once

// One argument of a command: an option (short and/or long name) or a positional. A plain
// description built with chained setters and read through const getters; the parser, the help
// renderer and the completion generators all work from it.

#include <optional>
#include <string>
#include <vector>

#include "platform/cli/value_parser.hpp"

namespace platform::cli {

enum class ArgAction {
  Set,      // one value per occurrence; a second occurrence is an error
  Append,   // the values of every occurrence, in order
  SetTrue,  // a flag; a second occurrence is an error
  Count,    // a flag counting its occurrences
  Help,     // prints help (short for "-h", long for "--help")
  Version,  // prints the version
};

// What a completion script should offer for the value.
enum class ValueHint {
  Unknown,
  CommandWithArguments,
  DirPath,
  FilePath,
};

class Arg {
 public:
  explicit Arg(std::string id);

  Arg short_name(char letter) &&;
  Arg long_name(std::string name) &&;
  Arg value_name(std::string name) &&;
  Arg action(ArgAction action) &&;
  // One or more values per occurrence instead of exactly one.
  Arg one_or_more_values() &&;
  Arg required() &&;
  Arg parser(ValueParser parser) &&;
  Arg conflicts_with(std::string id) &&;
  Arg requires_arg(std::string id) &&;
  Arg hint(ValueHint hint) &&;
  Arg help(std::string text) &&;
  Arg long_help(std::string text) &&;
  Arg default_value(std::string text) &&;
  Arg ignore_case() &&;

  const std::string& id() const { return id_; }
  std::optional<char> short_name() const { return short_; }
  const std::optional<std::string>& long_name() const { return long_; }
  bool is_positional() const { return !short_ && !long_; }
  // The placeholder of the value; the id in capitals unless set.
  const std::string& value_name() const { return value_name_; }
  ArgAction action() const { return action_; }
  bool takes_value() const { return action_ == ArgAction::Set || action_ == ArgAction::Append; }
  bool one_or_more() const { return one_or_more_; }
  bool is_required() const { return required_; }
  const ValueParser& parser() const { return parser_; }
  const std::vector<std::string>& conflicts() const { return conflicts_; }
  const std::vector<std::string>& requirements() const { return requires_; }
  ValueHint hint() const { return hint_; }
  const std::string& help() const { return help_; }
  // Empty when the argument has no long help of its own.
  const std::string& long_help() const { return long_help_; }
  const std::optional<std::string>& default_value() const { return default_; }
  bool is_ignore_case() const { return ignore_case_; }

  // How messages and help name the argument: "--group <GROUP>", "-v", "[TASK_IDS]...".
  std::string display() const;
  // The value placeholder: "<GROUP>" or "<after>..." (empty for flags).
  std::string value_placeholder() const;

 private:
  std::string id_;
  std::optional<char> short_;
  std::optional<std::string> long_;
  std::string value_name_;
  ArgAction action_ = ArgAction::Set;
  bool one_or_more_ = false;
  bool required_ = false;
  ValueParser parser_;
  std::vector<std::string> conflicts_;
  std::vector<std::string> requires_;
  ValueHint hint_ = ValueHint::Unknown;
  std::string help_;
  std::string long_help_;
  std::optional<std::string> default_;
  bool ignore_case_ = false;
};

}  // namespace platform::cli

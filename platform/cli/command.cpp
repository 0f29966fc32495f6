#include "platform/cli/command.hpp"

#include <set>
#include <stdexcept>
#include <utility>

namespace platform::cli {

namespace {

void fail(const Command& command, const std::string& what) {
  throw std::logic_error("Command '" + command.name() + "': " + what);
}

void check_definition(const Command& command) {
  std::set<std::string> ids;
  std::set<std::string> longs;
  std::set<char> shorts;
  for (const auto& arg : command.args()) {
    if (!ids.insert(arg.id()).second)
      fail(command, "duplicate argument id '" + arg.id() + "'");
    if (arg.long_name() && !longs.insert(*arg.long_name()).second) {
      fail(command, "duplicate long option '" + *arg.long_name() + "'");
    }
    if (arg.short_name() && !shorts.insert(*arg.short_name()).second) {
      fail(command, std::string("duplicate short option '") + *arg.short_name() + "'");
    }
  }
  const auto check_known = [&](const std::string& id, const Arg& by) {
    if (!ids.contains(id))
      fail(command, "'" + by.id() + "' names unknown id '" + id + "'");
  };
  for (const auto& arg : command.args()) {
    for (const auto& id : arg.conflicts())
      check_known(id, arg);
    for (const auto& id : arg.requirements())
      check_known(id, arg);
  }
  for (const auto& group : command.groups()) {
    for (const auto& id : group.members) {
      if (!ids.contains(id))
        fail(command, "group '" + group.id + "' names unknown id '" + id + "'");
    }
  }
  std::set<std::string> words;
  for (const auto& sub : command.subcommands()) {
    if (!words.insert(sub.name()).second)
      fail(command, "duplicate subcommand '" + sub.name() + "'");
    for (const auto& alias : sub.aliases()) {
      if (!words.insert(alias.name).second)
        fail(command, "duplicate alias '" + alias.name + "'");
    }
  }
}

}  // namespace

Command::Command(std::string name) : name_(std::move(name)) {}

Command Command::make_help_subcommand() {
  auto help = Command("help")
                  .about("Print this message or the help of the given subcommand(s)")
                  .arg(Arg("subcommand")
                           .value_name("COMMAND")
                           .action(ArgAction::Append)
                           .one_or_more_values()
                           .help("Print help for the subcommand(s)"));
  help.help_subcommand_ = true;
  return help;
}

Command Command::alias(std::string name) && {
  aliases_.push_back({std::move(name), false});
  return std::move(*this);
}

Command Command::hidden_alias(std::string name) && {
  aliases_.push_back({std::move(name), true});
  return std::move(*this);
}

Command Command::about(std::string text) && {
  about_ = std::move(text);
  return std::move(*this);
}

Command Command::long_about(std::string text) && {
  long_about_ = std::move(text);
  return std::move(*this);
}

Command Command::after_help(std::string text) && {
  after_help_ = std::move(text);
  return std::move(*this);
}

Command Command::version(std::string text) && {
  version_ = std::move(text);
  return std::move(*this);
}

Command Command::trailing_var_arg() && {
  trailing_var_arg_ = true;
  return std::move(*this);
}

Command Command::subcommand_required() && {
  subcommand_required_ = true;
  return std::move(*this);
}

Command Command::arg_required_else_help() && {
  arg_required_else_help_ = true;
  return std::move(*this);
}

Command Command::arg(Arg arg) && {
  args_.push_back(std::move(arg));
  return std::move(*this);
}

Command Command::group(ArgGroup group) && {
  groups_.push_back(std::move(group));
  return std::move(*this);
}

Command Command::subcommand(Command command) && {
  subcommands_.push_back(std::move(command));
  return std::move(*this);
}

const Arg* Command::find_arg(std::string_view id) const {
  for (const auto& arg : args_) {
    if (arg.id() == id)
      return &arg;
  }
  return nullptr;
}

const Arg* Command::find_long(std::string_view name) const {
  for (const auto& arg : args_) {
    if (arg.long_name() == name)
      return &arg;
  }
  return nullptr;
}

const Arg* Command::find_short(char letter) const {
  for (const auto& arg : args_) {
    if (arg.short_name() == letter)
      return &arg;
  }
  return nullptr;
}

const Command* Command::find_subcommand(std::string_view word) const {
  for (const auto& sub : subcommands_) {
    if (sub.name() == word)
      return &sub;
    for (const auto& alias : sub.aliases()) {
      if (alias.name == word)
        return &sub;
    }
  }
  return nullptr;
}

std::vector<const Arg*> Command::positionals() const {
  std::vector<const Arg*> found;
  for (const auto& arg : args_) {
    if (arg.is_positional())
      found.push_back(&arg);
  }
  return found;
}

Command Command::finalized() const {
  if (finalized_)
    return *this;
  Command done = *this;
  done.finalized_ = true;
  for (auto& sub : done.subcommands_) {
    if (!sub.help_subcommand_)
      sub = sub.finalized();
  }
  if (!done.help_subcommand_) {
    done.args_.push_back(
        Arg("help").short_name('h').long_name("help").action(ArgAction::Help).help("Print help"));
  }
  if (done.version_) {
    done.args_.push_back(Arg("version")
                             .short_name('V')
                             .long_name("version")
                             .action(ArgAction::Version)
                             .help("Print version"));
  }
  if (!done.subcommands_.empty())
    done.subcommands_.push_back(make_help_subcommand());
  check_definition(done);
  return done;
}

}  // namespace platform::cli

#include "kelvo/src/client/cli/definition_helpers.hpp"

#include <algorithm>
#include <utility>

namespace kelvo::cli_definition {

namespace value_parser = platform::cli::value_parser;

Arg option(std::string id) {
  std::string long_name = id;
  std::replace(long_name.begin(), long_name.end(), '_', '-');
  return Arg(std::move(id)).long_name(std::move(long_name));
}

Arg flag(std::string id) {
  return option(std::move(id)).action(ArgAction::SetTrue);
}

Arg task_ids(std::string help) {
  return Arg("task_ids")
      .action(ArgAction::Append)
      .one_or_more_values()
      .parser(value_parser::unsigned_integer())
      .help(std::move(help));
}

Arg group_option(std::string help) {
  return option("group").short_name('g').help(std::move(help));
}

Arg all_flag(std::string help) {
  return flag("all").short_name('a').help(std::move(help));
}

Command with_arg_group(Command command, std::string variant) {
  platform::cli::ArgGroup group{std::move(variant), {}};
  for (const auto& arg : command.args())
    group.members.push_back(arg.id());
  return std::move(command).group(std::move(group));
}

}  // namespace kelvo::cli_definition

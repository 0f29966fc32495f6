// The sub-subcommands of env (set, unset) and group (add, remove).

#include <utility>

#include "kelvo/src/client/cli/build_command.hpp"
#include "kelvo/src/client/cli/definition_helpers.hpp"

namespace kelvo {

using namespace cli_definition;
namespace value_parser = platform::cli::value_parser;

namespace {

Arg env_task_id() {
  return Arg("task_id")
      .required()
      .parser(value_parser::unsigned_integer())
      .help("The id of the task for which the variable should be set");
}

Arg env_key() {
  return Arg("key").required().help("The name of the environment variable to set");
}

Arg group_name() {
  return Arg("name").required();
}

}  // namespace

Command build_env_subcommands(Command env) {
  auto set = Command("set")
                 .arg(env_task_id())
                 .arg(env_key())
                 .arg(Arg("value").required().help("The value of the environment variable to set"));
  auto unset = Command("unset").arg(env_task_id()).arg(env_key());
  return std::move(env)
      .subcommand(with_arg_group(std::move(set), "Set")
                      .about("Set a variable for a specific task's environment"))
      .subcommand(with_arg_group(std::move(unset), "Unset")
                      .about("Remove a specific variable from a task's environment"));
}

Command build_group_subcommands(Command group) {
  auto add = Command("add")
                 .arg(group_name())
                 .arg(option("parallel")
                          .short_name('p')
                          .parser(value_parser::unsigned_integer())
                          .help("Set the amount of parallel tasks this group can have")
                          .long_help("Set the amount of parallel tasks this group can "
                                     "have.\n\nSetting this to 0 means an unlimited amount "
                                     "of parallel tasks."));
  auto remove = Command("remove").arg(group_name());
  return std::move(group)
      .subcommand(with_arg_group(std::move(add), "Add").about("Add a group by name"))
      .subcommand(with_arg_group(std::move(remove), "Remove")
                      .about("Remove a group by name. This will move all tasks in this group to "
                             "the default group!"));
}

}  // namespace kelvo

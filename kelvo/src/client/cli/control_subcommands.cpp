// pause, kill, send, edit, env and group.

#include <utility>

#include "kelvo/src/client/cli/build_command.hpp"
#include "kelvo/src/client/cli/definition_helpers.hpp"
#include "kelvo/src/client/cli/subcommand_definitions.hpp"
#include "kelvo/src/client/cli/value_parsers.hpp"

namespace kelvo::cli_definition {

namespace value_parser = platform::cli::value_parser;

namespace {

Command pause() {
  auto command =
      Command("pause")
          .arg(task_ids("Pause these specific tasks"))
          .arg(group_option("Pause a specific group").conflicts_with("all"))
          .arg(all_flag("Pause all groups!"))
          .arg(flag("wait").short_name('w').help(
              "Pause the specified groups, but let already running tasks finish by themselves"));
  return with_arg_group(std::move(command), "Pause")
      .about("Either pause running tasks or specific groups of tasks")
      .long_about(
          "Either pause running tasks or specific groups of tasks.\n\nBy default, pauses the "
          "default group and "
          "all its tasks. A paused queue (group) won't start any new tasks.");
}

Command kill() {
  auto command =
      Command("kill")
          .arg(task_ids("Kill these specific tasks"))
          .arg(group_option("Kill all running tasks in a group. This also pauses the group")
                   .conflicts_with("all"))
          .arg(all_flag("Kill all running tasks across ALL groups. This also pauses all groups"))
          .arg(option("signal")
                   .short_name('s')
                   .ignore_case()
                   .parser(value_parser::from_function<Signal>(parse_signal_name))
                   .help("Send a UNIX signal instead of simply killing the process")
                   .long_help("Send a UNIX signal instead of simply killing the "
                              "process.\n\nDISCLAIMER: This bypasses "
                              "Kelvo's process handling logic! You might enter weird invalid "
                              "states, use at your own "
                              "descretion.\n\nThis argument also excepts the integer "
                              "representation as well as the "
                              "signal short name. E.g. `sigint`, `int`, or `2` are the same."));
  return with_arg_group(std::move(command), "Kill")
      .about("Kill specific running tasks or whole task groups")
      .long_about(
          "Kill specific running tasks or whole task groups.\n\nKills all tasks of the default "
          "group when no ids "
          "or a specific group are provided.");
}

Command send() {
  auto command =
      Command("send")
          .arg(Arg("task_id")
                   .required()
                   .parser(value_parser::unsigned_integer())
                   .help("The id of the task"))
          .arg(Arg("input").required().help("The input that should be sent to the process"));
  return with_arg_group(std::move(command), "Send")
      .about("Send something to a task. Useful for sending confirmations such as 'y\\n'");
}

Command edit() {
  auto command = Command("edit").arg(task_ids("The ids of all tasks that should be edited"));
  return with_arg_group(std::move(command), "Edit")
      .about("Adjust editable properties of a task")
      .long_about(
          "Adjust editable properties of a task.\n\nOnly stashed or queued tasks can be edited. A "
          "temporary "
          "folder folder/file will be opened by your $EDITOR to edit the tasks.");
}

Command env() {
  return build_env_subcommands(with_arg_group(Command("env"), "Env"))
      .subcommand_required()
      .arg_required_else_help()
      .about("Use this to add or remove environment variables from tasks");
}

Command group() {
  auto command =
      Command("group").arg(flag("json").short_name('j').help("Print the list of groups as json"));
  return build_group_subcommands(with_arg_group(std::move(command), "Group"))
      .about("Use this to add or remove groups")
      .long_about(
          "Use this to add or remove groups.\n\nBy default, this will simply display all known "
          "groups.");
}

}  // namespace

Command append_control_subcommands(Command top) {
  return std::move(top)
      .subcommand(pause())
      .subcommand(kill())
      .subcommand(send())
      .subcommand(edit())
      .subcommand(env())
      .subcommand(group());
}

}  // namespace kelvo::cli_definition

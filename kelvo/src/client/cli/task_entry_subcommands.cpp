// add, remove and switch.

#include <utility>

#include "kelvo/src/client/cli/definition_helpers.hpp"
#include "kelvo/src/client/cli/subcommand_definitions.hpp"
#include "kelvo/src/client/cli/value_parsers.hpp"

namespace kelvo::cli_definition {

namespace value_parser = platform::cli::value_parser;
using platform::cli::ValueHint;

namespace {

Command add(Now now) {
  auto command =
      Command("add")
          .arg(Arg("command")
                   .action(ArgAction::Append)
                   .one_or_more_values()
                   .required()
                   .hint(ValueHint::CommandWithArguments)
                   .help("The command to be added"))
          .arg(option("working-directory")
                   .short_name('w')
                   .value_name("working-directory")
                   .parser(value_parser::path())
                   .hint(ValueHint::DirPath)
                   .help("Specify current working directory"))
          .arg(flag("escape").short_name('e').help(
              "Escape any special shell characters (\" \", \"&\", \"!\", etc.).\nBeware: This "
              "implicitly "
              "disables nearly all shell specific syntax (\"&&\", \"&>\")."))
          .arg(flag("immediate")
                   .short_name('i')
                   .value_name("immediate")
                   .conflicts_with("stashed")
                   .help("Immediately start the task"))
          .arg(flag("follow")
                   .value_name("follow")
                   .conflicts_with("print_task_id")
                   .requires_arg("immediate")
                   .help("Immediately follow a task, if it's started with --immediate"))
          .arg(flag("stashed")
                   .short_name('s')
                   .conflicts_with("immediate")
                   .help("Create the task in Stashed state")
                   .long_help("Create the task in Stashed state.\n\nUseful to avoid immediate "
                              "execution if the queue "
                              "is empty."))
          .arg(delay_option(now,
                            "Prevents the task from being enqueued until 'delay' elapses. See "
                            "\"enqueue\" for "
                            "accepted formats")
                   .conflicts_with("immediate"))
          .arg(group_option("Assign the task to a group")
                   .long_help("Assign the task to a group.\n\nGroups kind of act as separate "
                              "queues. All groups run in "
                              "parallel and you can specify the amount of parallel tasks for each "
                              "group. If no group "
                              "is specified, the default group will be used.\n\nCreate groups via "
                              "the `kelvo group` "
                              "subcommand"))
          .arg(option("after")
                   .short_name('a')
                   .value_name("after")
                   .action(ArgAction::Append)
                   .one_or_more_values()
                   .parser(value_parser::unsigned_integer())
                   .help("Start the task once all specified tasks have successfully finished")
                   .long_help("Start the task once all specified tasks have successfully "
                              "finished.\n\nAs soon as one of "
                              "the dependencies fails, this task will fail as well."))
          .arg(option("priority")
                   .short_name('o')
                   .parser(value_parser::signed_integer32())
                   .help("Start this task with a higher priority")
                   .long_help("Start this task with a higher priority.\n\nThe higher the number, "
                              "the faster it will be "
                              "processed."))
          .arg(option("label")
                   .short_name('l')
                   .help("Add some information for yourself")
                   .long_help("Add some information for yourself.\n\nThis string will be shown in "
                              "the \"status\" table. "
                              "There's no additional logic connected to it."))
          .arg(flag("print_task_id")
                   .short_name('p')
                   .help("Only return the task id instead of a text")
                   .long_help("Only return the task id instead of a text.\n\nThis is useful when "
                              "working with "
                              "dependencies in scripts."));
  return with_arg_group(std::move(command), "Add")
      .about("Enqueue a task for execution")
      .long_about(
          "Enqueue a task for execution.\n\nThere're many different options when scheduling a "
          "task. Check the "
          "individual option help texts for more information. Furthermore, please remember that "
          "scheduled "
          "commands are executed via your system shell. This means that the command needs proper "
          "shell "
          "escaping. The safest way to preserve shell escaping is to surround your command with "
          "quotes, for "
          "example:\n\nkelvo add 'ls $HOME && echo \\\"Some string\\\"'")
      .trailing_var_arg();
}

Command remove() {
  auto command = Command("remove").arg(task_ids("The task ids to be removed").required());
  return with_arg_group(std::move(command), "Remove")
      .about("Remove tasks from the list. Running or paused tasks need to be killed first")
      .hidden_alias("rm");
}

Command switch_command() {
  auto command = Command("switch")
                     .arg(Arg("task_id_1")
                              .required()
                              .parser(value_parser::unsigned_integer())
                              .help("The first task id"))
                     .arg(Arg("task_id_2")
                              .required()
                              .parser(value_parser::unsigned_integer())
                              .help("The second task id"));
  return with_arg_group(std::move(command), "Switch")
      .about("Switches the queue position of two commands")
      .long_about(
          "Switches the queue position of two commands.\n\nOnly works on queued and stashed "
          "commands.");
}

}  // namespace

Arg delay_option(Now now, std::string help) {
  return option("delay")
      .short_name('d')
      .value_name("delay")
      .parser(value_parser::from_function<platform::time::DateTime>(
          [now](std::string_view text) { return parse_delay_value(text, now()); }))
      .help(std::move(help));
}

Command append_task_entry_subcommands(Command top, Now now) {
  return std::move(top).subcommand(add(now)).subcommand(remove()).subcommand(switch_command());
}

}  // namespace kelvo::cli_definition

// status, log, follow and wait.

#include <utility>

#include "kelvo/src/client/cli/definition_helpers.hpp"
#include "kelvo/src/client/cli/subcommand_definitions.hpp"
#include "kelvo/src/client/cli/value_parsers.hpp"

namespace kelvo::cli_definition {

namespace value_parser = platform::cli::value_parser;

namespace {

constexpr const char* kQueryLongHelp =
    "Users can specify a custom query to filter for specific values, order by a column\n"
    "or limit the amount of tasks listed.\n"
    "\n"
    "Syntax:\n"
    "   [column_selection]? [filter]* [order_by]? [limit]?\n"
    "\n"
    "where:\n"
    "  - column_selection := `columns=[column]([column],)*`\n"
    "  - column := `id | status | command | label | path | enqueue_at | dependencies | start | "
    "end`\n"
    "  - filter := `[filter_column] [filter_op] [filter_value]`\n"
    "    (note: not all columns support all operators, see \"Filter columns\" below.)\n"
    "  - filter_column := `status | command | label | start | end | enqueue_at`\n"
    "  - filter_op := `= | != | < | > | %=`\n"
    "    (`%=` means 'contains', as in the test value is a substring of the column value)\n"
    "  - order_by := `order_by [column] [order_direction]`\n"
    "  - order_direction := `asc | desc`\n"
    "  - limit := `[limit_type]? [limit_count]`\n"
    "  - limit_type := `first | last`\n"
    "  - limit_count := a positive integer\n"
    "\n"
    "Filter columns:\n"
    "  - `status` supports the operators `=`, `!=`\n"
    "    against test values that are:\n"
    "      - strings like `queued`, `stashed`, `paused`, `running`, `success`, `failed`\n"
    "  - `command`, `label` support the operators `=`, `!=`, `%=`\n"
    "    against test values that are:\n"
    "      - strings like `some text`\n"
    "  - `start`, `end`, `enqueue_at` contain a datetime\n"
    "    which support the operators `=`, `!=`, `<`, `>`\n"
    "    against test values that are:\n"
    "      - date like `YYYY-MM-DD`\n"
    "      - time like `HH:mm:ss` or `HH:mm`\n"
    "      - datetime like `YYYY-MM-DDHH:mm:ss`\n"
    "        (note there is currently no separator between the date and the time)\n"
    "\n"
    "Examples:\n"
    "  - `status=running`\n"
    "  - `command%=echo`\n"
    "  - `label=mytask`\n"
    "  - `columns=id,status,command status=running start > 2023-05-2112:03:17 order_by command "
    "first 5`\n"
    "\n"
    "The formal syntax is defined here:\n"
    "docs/status-query.md#formal-syntax\n"
    "\n"
    "More documentation is on the query syntax PR:\n"
    "docs/status-query.md#design-notes";

Arg lines_option(std::string help) {
  return option("lines")
      .short_name('l')
      .parser(value_parser::unsigned_integer())
      .help(std::move(help));
}

Arg json_flag(std::string help) {
  return flag("json").short_name('j').help(std::move(help));
}

Command status() {
  auto command = Command("status")
                     .arg(Arg("query")
                              .action(ArgAction::Append)
                              .one_or_more_values()
                              .help("Users can specify a custom query to filter for specific "
                                    "values, order by a column or "
                                    "limit the amount of tasks listed. Use `--help` for the full "
                                    "syntax definition")
                              .long_help(kQueryLongHelp))
                     .arg(json_flag("Print the current state as json to stdout. This does not "
                                    "include the output of tasks. Use `log "
                                    "-j` if you want everything"))
                     .arg(group_option("Only show tasks of a specific group"));
  return with_arg_group(std::move(command), "Status")
      .about("Display the current status of all tasks");
}

Command log() {
  auto command =
      Command("log")
          .arg(task_ids("View the task output of these specific tasks"))
          .arg(group_option("View the outputs of this specific group's tasks"))
          .arg(all_flag("Show the logs of all groups' tasks"))
          .arg(json_flag("Print the resulting tasks and output as json")
                   .long_help(
                       "Print the resulting tasks and output as json.\n\nBy default only the last "
                       "lines will be "
                       "returned unless --full is provided. Take care, as the json cannot be "
                       "streamed! If your "
                       "logs are really huge, using --full can use all of your machine's RAM."))
          .arg(lines_option("Only print the last X lines of each task's output")
                   .conflicts_with("full")
                   .long_help("Only print the last X lines of each task's output.\n\nThis is done "
                              "by default if you're "
                              "looking at multiple tasks."))
          .arg(flag("full").short_name('f').help("Show the whole output"));
  return with_arg_group(std::move(command), "Log")
      .about("Display the log output of finished tasks")
      .long_about(
          "Display the log output of finished tasks.\n\nOnly the last few lines will be shown by "
          "default. If you "
          "want to follow the output of a task, please use the \\\"follow\\\" subcommand.");
}

Command follow() {
  auto command =
      Command("follow")
          .arg(Arg("task_id")
                   .parser(value_parser::unsigned_integer())
                   .help("The id of the task you want to watch")
                   .long_help(
                       "The id of the task you want to watch.\n\nIf no or multiple tasks are "
                       "running, you have to "
                       "specify the id. If only a single task is running, you can omit the id."))
          .arg(lines_option("Only print the last X lines of the output before following"));
  return with_arg_group(std::move(command), "Follow")
      .about("Follow the output of a currently running task. This command works like \"tail -f\"")
      .hidden_alias("fo");
}

Command wait() {
  auto command =
      Command("wait")
          .arg(task_ids("This allows you to wait for specific tasks to finish"))
          .arg(group_option("Wait for all tasks in a specific group").conflicts_with("all"))
          .arg(all_flag("Wait for all tasks across all groups and the default group"))
          .arg(flag("quiet").short_name('q').help("Don't show any log output while waiting"))
          .arg(option("status")
                   .short_name('s')
                   .parser(value_parser::from_function<WaitStatus>(parse_wait_status))
                   .help("Wait for tasks to reach a specific task status"));
  return with_arg_group(std::move(command), "Wait")
      .about("Wait until tasks are finished")
      .long_about(
          "Wait until tasks are finished.\n\nBy default, this will wait for all tasks in the "
          "default group to "
          "finish.\n\nNote: This will also wait for all tasks that aren't somehow 'Done'. "
          "Includes: [Paused, "
          "Stashed, Locked, Queued, ...]");
}

}  // namespace

Command append_view_subcommands(Command top) {
  return std::move(top).subcommand(status()).subcommand(log()).subcommand(follow()).subcommand(
      wait());
}

}  // namespace kelvo::cli_definition

// stash, enqueue, start and restart.

#include <utility>

#include "kelvo/src/client/cli/definition_helpers.hpp"
#include "kelvo/src/client/cli/subcommand_definitions.hpp"

namespace kelvo::cli_definition {

namespace {

constexpr const char* kDelayHelp =
    "Delay enqueuing these tasks until 'delay' elapses. See DELAY FORMAT below";

constexpr const char* kDelayFormat =
    "DELAY FORMAT:\n"
    "\n"
    "    The --delay argument must be either a number of seconds or a \"date expression\" similar "
    "to GNU "
    "\"date -d\" with some extensions. It does not attempt to parse all natural language, but is "
    "incredibly flexible. Here are some supported examples.\n"
    "\n"
    "    2020-04-01T18:30:00   // RFC 3339 timestamp\n"
    "    2020-4-1 18:2:30      // Optional leading zeros\n"
    "    2020-4-1 5:30pm       // Informal am/pm time\n"
    "    2020-4-1 5pm          // Optional minutes and seconds\n"
    "    April 1 2020 18:30:00 // English months\n"
    "    1 Apr 8:30pm          // Implies current year\n"
    "    4/1                   // American form date\n"
    "    wednesday 10:30pm     // The closest wednesday in the future at 22:30\n"
    "    wednesday             // The closest wednesday in the future\n"
    "    4 months              // 4 months from today at 00:00:00\n"
    "    1 week                // 1 week at the current time\n"
    "    1days                 // 1 day from today at the current time\n"
    "    1d 03:00              // The closest 3:00 after 1 day (24 hours)\n"
    "    3h                    // 3 hours from now\n"
    "    3600s                 // 3600 seconds from now\n";

Command stash(Now now) {
  auto command = Command("stash")
                     .arg(task_ids("Stash these specific tasks"))
                     .arg(group_option("Stash all queued tasks in a group").conflicts_with("all"))
                     .arg(all_flag("Stash all queued tasks across all groups"))
                     .arg(delay_option(now, kDelayHelp));
  return with_arg_group(std::move(command), "Stash")
      .about("Stash a task. Stashed tasks won't be automatically started")
      .long_about(
          "Stash a task. Stashed tasks won't be automatically started.\n\nThe enqueue an item, use "
          "the `kelvo "
          "enqueue` subcommand. Stashed entries can also be explicitely started via `kelvo start "
          "$task_id`.");
}

Command enqueue(Now now) {
  auto command =
      Command("enqueue")
          .arg(task_ids("Enqueue these specific tasks"))
          .arg(group_option("Enqueue all stashed tasks in a group").conflicts_with("all"))
          .arg(all_flag("Enqueue all stashed tasks across all groups"))
          .arg(delay_option(now, kDelayHelp));
  return with_arg_group(std::move(command), "Enqueue")
      .about("Enqueue stashed tasks. They'll be handled normally afterwards")
      .long_about(
          "Enqueue stashed tasks. They'll be handled normally afterwards.\n\nEnqueues all stashed "
          "task in the "
          "default group if no arguments are given.")
      .after_help(kDelayFormat);
}

Command start() {
  auto command = Command("start")
                     .arg(task_ids("Start these specific tasks. Paused tasks will resumed. "
                                   "Queued/Stashed tasks will be force-started"))
                     .arg(group_option("Resume a specific group and all paused tasks in it")
                              .conflicts_with("all")
                              .long_help("Resume a specific group and all paused tasks in "
                                         "it.\n\nThe group will be set to running "
                                         "and its paused tasks will be resumed."))
                     .arg(all_flag("Resume all groups!")
                              .long_help("Resume all groups!\n\nAll groups will be set to running "
                                         "and paused tasks will be "
                                         "resumed."));
  return with_arg_group(std::move(command), "Start")
      .about("Resume operation of specific tasks or groups of tasks")
      .long_about(
          "Resume operation of specific tasks or groups of tasks.\n\nWithout any parameters this "
          "resumes the "
          "default group and all its tasks. Can also be used force-start specific tasks, which "
          "**ignores** any "
          "group parallelism limits or dependencies a task my have!");
}

Command restart() {
  auto command =
      Command("restart")
          .arg(task_ids("Restart these specific tasks"))
          .arg(flag("all_failed")
                   .short_name('a')
                   .help("Restart all failed tasks across all groups")
                   .long_help("Restart all failed tasks across all groups.\n\nThis is nice for "
                              "usage in combination "
                              "with `-i/--in-place` (or the respective config option)."))
          .arg(option("failed_in_group")
                   .short_name('g')
                   .conflicts_with("all_failed")
                   .help("Like `--all-failed`, but only restart tasks failed tasks of a specific "
                         "group"))
          .arg(flag("start_immediately")
                   .short_name('k')
                   .long_name("immediate")
                   .conflicts_with("stashed")
                   .help("Immediately start the tasks, no matter how many open slots there are. "
                         "This will ignore "
                         "any dependencies tasks may have"))
          .arg(flag("stashed").short_name('s').help(
              "Set the restarted task to a \"Stashed\" state. Useful to avoid immediate execution"))
          .arg(
              flag("in_place")
                  .short_name('i')
                  .help("Restart the task by reusing the already existing tasks. This will "
                        "overwrite any previous "
                        "logs of the restarted tasks")
                  .long_help(
                      "Restart the task by reusing the already existing tasks. This will overwrite "
                      "any previous "
                      "logs of the restarted tasks.\n\nThis can also be enabled by default via the "
                      "`restart_in_place` config option."))
          .arg(flag("not_in_place")
                   .help("Restart the task by creating a new identical tasks. Only necessary if "
                         "you have the "
                         "`restart_in_place` configuration set to true"))
          .arg(flag("edit").short_name('e').help("Edit the task before restarting"));
  return with_arg_group(std::move(command), "Restart")
      .about("Restart failed or successful task(s)")
      .long_about(
          "Restart failed or successful task(s).\n\nBy default, identical tasks will be created "
          "and enqueued, "
          "but it's possible to restart in-place. You can also edit a few properties, such as the "
          "path and the "
          "command, before restarting.")
      .hidden_alias("re");
}

}  // namespace

Command append_queue_state_subcommands(Command top, Now now) {
  return std::move(top)
      .subcommand(stash(now))
      .subcommand(enqueue(now))
      .subcommand(start())
      .subcommand(restart());
}

}  // namespace kelvo::cli_definition

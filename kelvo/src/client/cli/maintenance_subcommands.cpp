// clean, reset, shutdown, parallel and completions.

#include <utility>

#include "kelvo/src/client/cli/definition_helpers.hpp"
#include "kelvo/src/client/cli/subcommand_definitions.hpp"
#include "kelvo/src/client/cli/value_parsers.hpp"

namespace kelvo::cli_definition {

namespace value_parser = platform::cli::value_parser;

namespace {

Command clean() {
  auto command = Command("clean")
                     .arg(flag("successful_only")
                              .short_name('s')
                              .help("Only clean tasks that finished successfully"))
                     .arg(group_option("Only clean tasks of a specific group"));
  return with_arg_group(std::move(command), "Clean")
      .about("Remove all finished tasks from the list")
      .hidden_alias("cleanup")
      .hidden_alias("clear");
}

Command reset() {
  auto command =
      Command("reset")
          .arg(option("groups")
                   .short_name('g')
                   .action(ArgAction::Append)
                   .help("If groups are specified, only those specific groups will be reset"))
          .arg(flag("force").short_name('f').help("Don't ask for any confirmation"));
  return with_arg_group(std::move(command), "Reset")
      .about("Kill all tasks, clean up afterwards and reset EVERYTHING!");
}

Command shutdown() {
  return Command("shutdown")
      .about(
          "Remotely shut down the daemon. Should only be used if the daemon isn't started by a "
          "service manager");
}

Command parallel() {
  auto command = Command("parallel")
                     .arg(Arg("parallel_tasks")
                              .parser(value_parser::unsigned_integer())
                              .help("The amount of allowed parallel tasks")
                              .long_help("The amount of allowed parallel tasks.\n\nSetting this to "
                                         "0 means an unlimited "
                                         "amount of parallel tasks."))
                     .arg(group_option("Set the amount for a specific group").value_name("group"));
  return with_arg_group(std::move(command), "Parallel")
      .about("Set the amount of allowed parallel tasks")
      .long_about(
          "Set the amount of allowed parallel tasks\n\nBy default, adjusts the amount of the "
          "default group.\n\nNo "
          "tasks will be stopped, if this is lowered. This limit is only considered when tasks are "
          "scheduled.");
}

Command completions() {
  auto command =
      Command("completions")
          .arg(Arg("shell").required().parser(parse_completion_shell()).help("The target shell"))
          .arg(Arg("output_directory")
                   .parser(value_parser::path())
                   .hint(platform::cli::ValueHint::DirPath)
                   .help("The output directory to which the file should be written"));
  return with_arg_group(std::move(command), "Completions")
      .about("Generates shell completion files")
      .long_about(
          "Generates shell completion files.\n\nThis can be ignored during normal operations.");
}

}  // namespace

Command append_maintenance_subcommands(Command top) {
  return std::move(top)
      .subcommand(clean())
      .subcommand(reset())
      .subcommand(shutdown())
      .subcommand(parallel())
      .subcommand(completions());
}

}  // namespace kelvo::cli_definition

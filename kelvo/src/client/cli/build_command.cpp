#include "kelvo/src/client/cli/build_command.hpp"

#include <utility>

#include "kelvo/src/client/cli/subcommand_definitions.hpp"
#include "kelvo/src/client/cli/value_parsers.hpp"

namespace kelvo {

using platform::cli::Arg;
using platform::cli::ArgAction;
using platform::cli::Command;

Command build_command(Now now) {
  return build_top_level_args(Command("kelvo"), now);
}

Command build_top_level_args(Command command, Now now) {
  command =
      std::move(command)
          .arg(Arg("verbose")
                   .short_name('v')
                   .long_name("verbose")
                   .action(ArgAction::Count)
                   .help("Verbose mode (-v, -vv, -vvv)"))
          .arg(Arg("color")
                   .long_name("color")
                   .parser(parse_color_choice())
                   .default_value("auto")
                   .help("Colorize the output; auto enables color output when connected to a tty"))
          .arg(Arg("config")
                   .short_name('c')
                   .long_name("config")
                   .parser(platform::cli::value_parser::path())
                   .hint(platform::cli::ValueHint::FilePath)
                   .help("If provided, Kelvo only uses this config file")
                   .long_help(
                       "If provided, Kelvo only uses this config file.\n\nThis path can also be "
                       "set via "
                       "the \"KELVO_CONFIG_PATH\" environment variable. The commandline option "
                       "overwrites the environment variable!"))
          .arg(Arg("profile").short_name('p').long_name("profile").help(
              "The name of the profile that should be loaded from your config file"));
  return build_subcommands(std::move(command), now)
      .about(
          "Interact with the Kelvo daemon\n\nUse the `--help` long form to get detailed help "
          "output on each "
          "subcommand!")
      .version(KELVO_VERSION);
}

Command build_subcommands(Command command, Now now) {
  using namespace cli_definition;
  command = append_task_entry_subcommands(std::move(command), now);
  command = append_queue_state_subcommands(std::move(command), now);
  command = append_control_subcommands(std::move(command));
  command = append_view_subcommands(std::move(command));
  return append_maintenance_subcommands(std::move(command));
}

}  // namespace kelvo

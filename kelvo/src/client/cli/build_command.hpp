#pragma once

// The whole command-line definition of kelvo.

#include "platform/cli/command.hpp"
#include "platform/time/date_time.hpp"

namespace kelvo {

// Where --delay values are counted from; the clock is a parameter so that tests can fix it.
using Now = platform::time::DateTime (*)();

platform::cli::Command build_command(Now now = &platform::time::DateTime::now);
platform::cli::Command build_top_level_args(platform::cli::Command command, Now now);
// Attaches the 22 subcommands in their order.
platform::cli::Command build_subcommands(platform::cli::Command command, Now now);
platform::cli::Command build_env_subcommands(platform::cli::Command env);
platform::cli::Command build_group_subcommands(platform::cli::Command group);

}  // namespace kelvo

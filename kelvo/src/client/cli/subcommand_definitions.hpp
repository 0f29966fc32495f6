#pragma once

// The subcommands, defined in the groups in which build_subcommands attaches them.

#include "kelvo/src/client/cli/build_command.hpp"
#include "platform/cli/command.hpp"

namespace kelvo::cli_definition {

// add, remove, switch
platform::cli::Command append_task_entry_subcommands(platform::cli::Command top, Now now);
// stash, enqueue, start, restart
platform::cli::Command append_queue_state_subcommands(platform::cli::Command top, Now now);
// pause, kill, send, edit, env, group
platform::cli::Command append_control_subcommands(platform::cli::Command top);
// status, log, follow, wait
platform::cli::Command append_view_subcommands(platform::cli::Command top);
// clean, reset, shutdown, parallel, completions
platform::cli::Command append_maintenance_subcommands(platform::cli::Command top);

// The --delay option of add, stash and enqueue.
platform::cli::Arg delay_option(Now now, std::string help);

}  // namespace kelvo::cli_definition

#pragma once

// Shorthands for the argument shapes that many subcommands share.

#include <string>

#include "platform/cli/command.hpp"

namespace kelvo::cli_definition {

using platform::cli::Arg;
using platform::cli::ArgAction;
using platform::cli::Command;

// An option whose long name is the id with hyphens for underscores.
Arg option(std::string id);
// A set-true flag named like option().
Arg flag(std::string id);
// The positional list of task ids: appended, one or more, unsigned.
Arg task_ids(std::string help);
// `-g`/`--group`, one text.
Arg group_option(std::string help);
// `-a`/`--all`, a flag.
Arg all_flag(std::string help);

// Adds the argument group named after the record variant, listing every argument defined so far.
Command with_arg_group(Command command, std::string variant);

}  // namespace kelvo::cli_definition

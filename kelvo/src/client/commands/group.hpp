#pragma once

// The `group` command.

#include <asio/awaitable.hpp>
#include <map>
#include <optional>
#include <string>

#include "kelvo/src/client/cli/group_command.hpp"
#include "kelvo/src/client/commands/command_result.hpp"
#include "kelvo/src/client/style/output_style.hpp"
#include "kelvo_lib/src/network/client.hpp"
#include "kelvo_lib/src/task/group.hpp"

namespace kelvo {

// The groups as compact JSON, or their headlines one a line; no final line end.
std::string show_groups_output(const std::map<std::string, kelvo_lib::Group>& groups,
                               const OutputStyle& style, bool json);

// Lists the groups (no sub-subcommand), or adds or removes one.
asio::awaitable<CommandResult> manage_groups(kelvo_lib::Client& client, const OutputStyle& style,
                                             std::optional<GroupCommand> cmd, bool json);

}  // namespace kelvo

#pragma once

// One invocation from the process arguments to the end of its command.

#include <asio/awaitable.hpp>
#include <string>
#include <vector>

#include "kelvo/src/client/commands/command_result.hpp"

namespace kelvo {

inline constexpr const char* BACKTRACE_VARIABLE = "KELVO_BACKTRACE";

// Parses the command line (help, version and usage errors end the command here, with their exit
// code), sets up logging and the report hooks, reads the configuration and profile, connects to the
// daemon and runs the command.
asio::awaitable<CommandResult> client_main_body(std::vector<std::string> argv);

}  // namespace kelvo

#pragma once

// The printing of a daemon answer that carries no data of its own.

#include "kelvo/src/client/commands/command_result.hpp"
#include "kelvo/src/client/style/output_style.hpp"
#include "kelvo_lib/src/message/response.hpp"

namespace kelvo {

inline constexpr const char* COMMANDS_TARGET = "kelvo::client::commands";

// Success: its text on standard output. Failure: its text in red on standard error, and exit
// code 1. Close: nothing. Anything else is logged as unhandled.
CommandResult handle_response(const OutputStyle& style, kelvo_lib::Response response);

}  // namespace kelvo

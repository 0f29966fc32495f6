#pragma once

// Parses a command line against a command definition.

#include <string>
#include <vector>

#include "platform/base/expected.hpp"
#include "platform/cli/command.hpp"
#include "platform/cli/error.hpp"
#include "platform/cli/matches.hpp"

namespace platform::cli {

// `argv` as the process got it: the program path first (its last component names the program in
// usage lines), then the words. Help and version requests come back as errors of the display
// kinds, to be printed like any other.
Expected<Matches, Error> parse(const Command& command, const std::vector<std::string>& argv);

// The last component of argv[0], extension included, or `fallback` when there is none.
std::string program_name(const std::vector<std::string>& argv, std::string_view fallback);

}  // namespace platform::cli

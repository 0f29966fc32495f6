#pragma once

// The parsed top-level command line, and the readers that fill it from the parser's result.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kelvo/src/client/cli/build_command.hpp"
#include "kelvo/src/client/cli/color_mode.hpp"
#include "kelvo/src/client/cli/group_command.hpp"
#include "kelvo/src/client/cli/subcommand.hpp"
#include "kelvo_lib/src/message/request_actions.hpp"
#include "platform/base/expected.hpp"
#include "platform/cli/error.hpp"
#include "platform/cli/matches.hpp"

namespace kelvo {

struct CliArguments {
  std::uint8_t verbose = 0;
  ColorMode color = ColorMode::Auto;
  std::optional<std::filesystem::path> config;
  std::optional<std::string> profile;
  std::optional<Subcommand> subcommand;
};

// A usage error found while reading the parser's result; the start-up formats it against a fresh
// definition (exit code 2).
struct CliUsageError {
  platform::cli::Error::Kind kind;
  std::string message;
};

template <typename T>
using CliResult = platform::Expected<T, CliUsageError>;

// The readers copy the values out of the result; they leave it as it is, so that a test can see
// which ids were read.
CliResult<CliArguments> arguments_from_matches(const platform::cli::Matches& matches);
CliResult<Subcommand> subcommand_from_matches(const platform::cli::Matches& matches);
// True for the name of a subcommand that has a reader, never for an alias.
bool is_known_subcommand(std::string_view name);

CliResult<kelvo_lib::EnvChange> env_subcommand_from_matches(const platform::cli::Matches& matches);
CliResult<GroupCommand> group_subcommand_from_matches(const platform::cli::Matches& matches);
bool is_known_group_subcommand(std::string_view name);

// The whole road from argv to CliArguments: parse with build_command(now), read the result, and
// format a reading error like a parser error. Help and version come back as errors of their
// display kinds.
platform::Expected<CliArguments, platform::cli::Error> parse_cli_arguments(
    const std::vector<std::string>& argv, Now now = &platform::time::DateTime::now);

}  // namespace kelvo

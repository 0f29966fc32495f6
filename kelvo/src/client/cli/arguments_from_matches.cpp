#include <utility>

#include "kelvo/src/client/cli/cli_arguments.hpp"
#include "kelvo/src/client/cli/matches_reader.hpp"
#include "platform/cli/parser.hpp"

namespace kelvo {

using platform::cli::Matches;

CliResult<CliArguments> arguments_from_matches(const Matches& matches) {
  MatchesReader read(matches);
  CliArguments arguments;
  arguments.verbose = read.required<std::uint8_t>("verbose");
  arguments.color = read.required<ColorMode>("color");
  arguments.config = read.optional<std::filesystem::path>("config");
  arguments.profile = read.optional<std::string>("profile");
  if (auto failed = read.take_error())
    return platform::Unexpected{std::move(*failed)};
  if (const auto* name = matches.subcommand_name(); name && is_known_subcommand(*name)) {
    auto subcommand = subcommand_from_matches(matches);
    if (!subcommand)
      return platform::Unexpected{std::move(subcommand).error()};
    arguments.subcommand = std::move(*subcommand);
  }
  return arguments;
}

platform::Expected<CliArguments, platform::cli::Error> parse_cli_arguments(
    const std::vector<std::string>& argv, Now now) {
  auto matches = platform::cli::parse(build_command(now), argv);
  if (!matches)
    return platform::Unexpected{std::move(matches).error()};
  auto arguments = arguments_from_matches(*matches);
  if (!arguments) {
    auto failure = std::move(arguments).error();
    return platform::Unexpected{platform::cli::Error::after_parse(
        build_command(now), platform::cli::program_name(argv, "kelvo"), failure.kind,
        std::move(failure.message))};
  }
  return std::move(*arguments);
}

}  // namespace kelvo

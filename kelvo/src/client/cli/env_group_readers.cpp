// Readers of the env and group sub-subcommands.

#include <utility>

#include "kelvo/src/client/cli/cli_arguments.hpp"
#include "kelvo/src/client/cli/matches_reader.hpp"

namespace kelvo {

using platform::cli::Matches;

CliUsageError missing_subcommand_error() {
  return {platform::cli::Error::Kind::MissingSubcommand,
          "a subcommand is required but one was not provided"};
}

CliUsageError unrecognized_subcommand_error(std::string_view name) {
  return {platform::cli::Error::Kind::InvalidSubcommand,
          "the subcommand '" + std::string(name) + "' wasn't recognized"};
}

bool is_known_group_subcommand(std::string_view name) {
  return name == "add" || name == "remove";
}

CliResult<kelvo_lib::EnvChange> env_subcommand_from_matches(const Matches& matches) {
  const std::string* chosen = matches.subcommand_name();
  if (!chosen)
    return platform::Unexpected{missing_subcommand_error()};
  const std::string& name = *chosen;
  MatchesReader read(*matches.subcommand_matches());
  if (name == "set") {
    kelvo_lib::EnvChange::Set set;
    set.task_id = read.required<std::uint64_t>("task_id");
    set.key = read.required<std::string>("key");
    set.value = read.required<std::string>("value");
    return read.finish(kelvo_lib::EnvChange{std::move(set)});
  }
  if (name == "unset") {
    kelvo_lib::EnvChange::Unset unset;
    unset.task_id = read.required<std::uint64_t>("task_id");
    unset.key = read.required<std::string>("key");
    return read.finish(kelvo_lib::EnvChange{std::move(unset)});
  }
  return platform::Unexpected{unrecognized_subcommand_error(name)};
}

CliResult<GroupCommand> group_subcommand_from_matches(const Matches& matches) {
  const std::string* chosen = matches.subcommand_name();
  if (!chosen)
    return platform::Unexpected{missing_subcommand_error()};
  const std::string& name = *chosen;
  MatchesReader read(*matches.subcommand_matches());
  if (name == "add") {
    GroupCommand::Add add;
    add.name = read.required<std::string>("name");
    add.parallel = read.optional<std::uint64_t>("parallel");
    return read.finish(GroupCommand{std::move(add)});
  }
  if (name == "remove") {
    GroupCommand::Remove remove{read.required<std::string>("name")};
    return read.finish(GroupCommand{std::move(remove)});
  }
  return platform::Unexpected{unrecognized_subcommand_error(name)};
}

}  // namespace kelvo

#include <cstdint>
#include <functional>
#include <map>
#include <utility>

#include "kelvo/src/client/cli/cli_arguments.hpp"
#include "kelvo/src/client/cli/matches_reader.hpp"

namespace kelvo {

using platform::cli::Matches;
using S = Subcommand;

namespace {

using Path = std::filesystem::path;
using Text = std::string;
using Id = std::uint64_t;

// Reads one variant's fields in their order; a reader that needs the whole result (env, group)
// gets it too.
using VariantReader = std::function<CliResult<Subcommand>(MatchesReader&, const Matches&)>;

template <typename Variant>
CliResult<Subcommand> done(MatchesReader& read, Variant variant) {
  return read.finish(Subcommand{std::move(variant)});
}

template <typename Queue>
Queue delayed_selection(MatchesReader& read) {
  return Queue{read.list<Id>("task_ids"), read.optional<Text>("group"), read.required<bool>("all"),
               read.optional<LocalDateTime>("delay")};
}

const std::map<std::string_view, VariantReader>& variant_readers() {
  static const std::map<std::string_view, VariantReader> readers = {
      {"add",
       [](MatchesReader& read, const Matches&) {
         S::Add add;
         add.command = read.list<Text>("command");
         add.working_directory = read.optional<Path>("working-directory");
         add.escape = read.required<bool>("escape");
         add.start_immediately = read.required<bool>("immediate");
         add.follow = read.required<bool>("follow");
         add.stashed = read.required<bool>("stashed");
         add.delay_until = read.optional<LocalDateTime>("delay");
         add.group = read.optional<Text>("group");
         add.dependencies = read.list<Id>("after");
         add.priority = read.optional<std::int32_t>("priority");
         add.label = read.optional<Text>("label");
         add.print_task_id = read.required<bool>("print_task_id");
         return done(read, std::move(add));
       }},
      {"remove", [](MatchesReader& read,
                    const Matches&) { return done(read, S::Remove{read.list<Id>("task_ids")}); }},
      {"switch",
       [](MatchesReader& read, const Matches&) {
         return done(read,
                     S::Switch{read.required<Id>("task_id_1"), read.required<Id>("task_id_2")});
       }},
      {"stash", [](MatchesReader& read,
                   const Matches&) { return done(read, delayed_selection<S::Stash>(read)); }},
      {"enqueue", [](MatchesReader& read,
                     const Matches&) { return done(read, delayed_selection<S::Enqueue>(read)); }},
      {"start",
       [](MatchesReader& read, const Matches&) {
         return done(read, S::Start{read.list<Id>("task_ids"), read.optional<Text>("group"),
                                    read.required<bool>("all")});
       }},
      {"restart",
       [](MatchesReader& read, const Matches&) {
         S::Restart restart;
         restart.task_ids = read.list<Id>("task_ids");
         restart.all_failed = read.required<bool>("all_failed");
         restart.failed_in_group = read.optional<Text>("failed_in_group");
         restart.start_immediately = read.required<bool>("start_immediately");
         restart.stashed = read.required<bool>("stashed");
         restart.in_place = read.required<bool>("in_place");
         restart.not_in_place = read.required<bool>("not_in_place");
         restart.edit = read.required<bool>("edit");
         return done(read, std::move(restart));
       }},
      {"pause",
       [](MatchesReader& read, const Matches&) {
         return done(read, S::Pause{read.list<Id>("task_ids"), read.optional<Text>("group"),
                                    read.required<bool>("all"), read.required<bool>("wait")});
       }},
      {"kill",
       [](MatchesReader& read, const Matches&) {
         return done(read, S::Kill{read.list<Id>("task_ids"), read.optional<Text>("group"),
                                   read.required<bool>("all"), read.optional<Signal>("signal")});
       }},
      {"send",
       [](MatchesReader& read, const Matches&) {
         return done(read, S::Send{read.required<Id>("task_id"), read.required<Text>("input")});
       }},
      {"edit", [](MatchesReader& read,
                  const Matches&) { return done(read, S::Edit{read.list<Id>("task_ids")}); }},
      {"env",
       [](MatchesReader&, const Matches& matches) -> CliResult<Subcommand> {
         auto cmd = env_subcommand_from_matches(matches);
         if (!cmd)
           return platform::Unexpected{std::move(cmd).error()};
         return Subcommand{S::Env{std::move(*cmd)}};
       }},
      {"group",
       [](MatchesReader& read, const Matches& matches) -> CliResult<Subcommand> {
         S::Group group{read.required<bool>("json"), std::nullopt};
         if (auto failed = read.take_error())
           return platform::Unexpected{std::move(*failed)};
         if (const auto* name = matches.subcommand_name();
             name && is_known_group_subcommand(*name)) {
           auto cmd = group_subcommand_from_matches(matches);
           if (!cmd)
             return platform::Unexpected{std::move(cmd).error()};
           group.cmd = std::move(*cmd);
         }
         return Subcommand{std::move(group)};
       }},
      {"status",
       [](MatchesReader& read, const Matches&) {
         return done(read, S::Status{read.list<Text>("query"), read.required<bool>("json"),
                                     read.optional<Text>("group")});
       }},
      {"log",
       [](MatchesReader& read, const Matches&) {
         return done(read, S::Log{read.list<Id>("task_ids"), read.optional<Text>("group"),
                                  read.required<bool>("all"), read.required<bool>("json"),
                                  read.optional<Id>("lines"), read.required<bool>("full")});
       }},
      {"follow",
       [](MatchesReader& read, const Matches&) {
         return done(read, S::Follow{read.optional<Id>("task_id"), read.optional<Id>("lines")});
       }},
      {"wait",
       [](MatchesReader& read, const Matches&) {
         return done(read, S::Wait{read.list<Id>("task_ids"), read.optional<Text>("group"),
                                   read.required<bool>("all"), read.required<bool>("quiet"),
                                   read.optional<WaitStatus>("status")});
       }},
      {"clean",
       [](MatchesReader& read, const Matches&) {
         return done(
             read, S::Clean{read.required<bool>("successful_only"), read.optional<Text>("group")});
       }},
      {"reset",
       [](MatchesReader& read, const Matches&) {
         return done(read, S::Reset{read.list<Text>("groups"), read.required<bool>("force")});
       }},
      {"shutdown", [](MatchesReader& read, const Matches&) { return done(read, S::Shutdown{}); }},
      {"parallel",
       [](MatchesReader& read, const Matches&) {
         return done(
             read, S::Parallel{read.optional<Id>("parallel_tasks"), read.optional<Text>("group")});
       }},
      {"completions",
       [](MatchesReader& read, const Matches&) {
         return done(read, S::Completions{read.required<Shell>("shell"),
                                          read.optional<Path>("output_directory")});
       }},
  };
  return readers;
}

}  // namespace

bool is_known_subcommand(std::string_view name) {
  return variant_readers().contains(name);
}

CliResult<Subcommand> subcommand_from_matches(const Matches& matches) {
  const std::string* name = matches.subcommand_name();
  if (!name)
    return platform::Unexpected{missing_subcommand_error()};
  const auto reader = variant_readers().find(*name);
  if (reader == variant_readers().end())
    return platform::Unexpected{unrecognized_subcommand_error(*name)};
  const Matches& sub_matches = *matches.subcommand_matches();
  MatchesReader read(sub_matches);
  return reader->second(read, sub_matches);
}

}  // namespace kelvo

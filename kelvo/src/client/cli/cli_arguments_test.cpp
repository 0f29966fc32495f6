#include "kelvo/src/client/cli/cli_arguments.hpp"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/cli/parser.hpp"
#include "platform/time/scoped_time_zone_test_support.hpp"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

using Kind = platform::cli::Error::Kind;

// 2023-11-14T22:13:20Z
platform::time::DateTime fixed_now() {
  return *platform::time::DateTime::from_unix(1'700'000'000, 0, 0);
}

std::vector<std::string> argv_of(const std::vector<std::string>& words) {
  std::vector<std::string> argv = {"kelvo"};
  argv.insert(argv.end(), words.begin(), words.end());
  return argv;
}

std::string joined(const std::vector<std::string>& words) {
  std::string line;
  for (const auto& word : words)
    line += word + " ";
  return line;
}

struct Case {
  std::vector<std::string> words;
  std::string expected;  // the Subcommand's debug text, or the usage error's message
  std::optional<Kind> error = std::nullopt;
};

constexpr const char* kAddDefaults =
    "working_directory: None, escape: false, start_immediately: false, follow: false, stashed: "
    "false, "
    "delay_until: None, group: None, dependencies: [], priority: None, label: None, print_task_id: "
    "false }";

// The Add text of a command with every option left out.
std::string plain_add(const std::string& command) {
  return "Add { command: " + command + ", " + kAddDefaults;
}

TEST(CliArguments, SubcommandsParseToTheirRecordsOrAreRefused) {
  platform::time::ScopedTimeZone utc("UTC0");
  const std::vector<Case> cases = {
      // add
      {{"add", "ls", "-la"}, plain_add("[\"ls\", \"-la\"]")},
      {{"add", "echo", "-i"}, plain_add("[\"echo\", \"-i\"]")},
      {{"add", "--", "-x"}, plain_add("[\"-x\"]")},
      {{"add", "ls", "--", "-x"}, plain_add("[\"ls\", \"--\", \"-x\"]")},
      {{"add", "-a", "1", "2", "-a", "3", "--", "ls"},
       "Add { command: [\"ls\"], working_directory: None, escape: false, start_immediately: false, "
       "follow: false, "
       "stashed: false, delay_until: None, group: None, dependencies: [1, 2, 3], priority: None, "
       "label: None, "
       "print_task_id: false }"},
      {{"add", "-a", "1", "ls"},
       "invalid value 'ls' for '--after <after>...': invalid digit found in string",
       Kind::ValueValidation},
      {{"add", "-a", "1,2", "ls"}, "", Kind::ValueValidation},
      {{"add", "--priority=-5", "ls"},
       "Add { command: [\"ls\"], working_directory: None, escape: false, start_immediately: false, "
       "follow: false, "
       "stashed: false, delay_until: None, group: None, dependencies: [], priority: Some(-5), "
       "label: None, "
       "print_task_id: false }"},
      {{"add", "-o-5", "ls"},
       "Add { command: [\"ls\"], working_directory: None, escape: false, start_immediately: false, "
       "follow: false, "
       "stashed: false, delay_until: None, group: None, dependencies: [], priority: Some(-5), "
       "label: None, "
       "print_task_id: false }"},
      {{"add", "--priority", "-5", "ls"}, "", Kind::MissingValue},
      {{"add", "-o", "2147483648", "ls"}, "", Kind::ValueValidation},
      {{"add", "-o", "2147483647", "-w", "/tmp/a \"b\"", "-e", "-l", "my\nlabel", "-p", "-g", "g",
        "ls"},
       "Add { command: [\"ls\"], working_directory: Some(\"/tmp/a \\\"b\\\"\"), escape: true, "
       "start_immediately: "
       "false, follow: false, stashed: false, delay_until: None, group: Some(\"g\"), dependencies: "
       "[], priority: "
       "Some(2147483647), label: Some(\"my\\nlabel\"), print_task_id: true }"},
      {{"add", "-i", "--follow", "sleep", "5"},
       "Add { command: [\"sleep\", \"5\"], working_directory: None, escape: false, "
       "start_immediately: true, "
       "follow: true, stashed: false, delay_until: None, group: None, dependencies: [], priority: "
       "None, label: "
       "None, print_task_id: false }"},
      {{"add", "--follow", "sleep", "5"},
       "the following required arguments were not provided:\n  --immediate",
       Kind::MissingRequiredArgument},
      {{"add", "-i", "--follow", "-p", "sleep", "5"},
       "the argument '--follow' cannot be used with '--print-task-id'",
       Kind::ArgumentConflict},
      {{"add", "-s", "-d", "60", "ls"},
       "Add { command: [\"ls\"], working_directory: None, escape: false, start_immediately: false, "
       "follow: false, "
       "stashed: true, delay_until: Some(2023-11-14T22:14:20+00:00), group: None, dependencies: "
       "[], priority: None, "
       "label: None, print_task_id: false }"},
      {{"add", "-i", "-d", "60", "ls"},
       "the argument '--delay <delay>' cannot be used with '--immediate'",
       Kind::ArgumentConflict},
      {{"add", "-i", "-s", "ls"},
       "the argument '--immediate' cannot be used with '--stashed'",
       Kind::ArgumentConflict},
      {{"add", "-g", "a", "-g", "b", "ls"},
       "the argument '--group <GROUP>' cannot be used multiple times",
       Kind::ArgumentUsedTwice},
      {{"add"},
       "the following required arguments were not provided:\n  <COMMAND>...",
       Kind::MissingRequiredArgument},
      // remove, switch
      {{"rm", "3", "4"}, "Remove { task_ids: [3, 4] }"},
      {{"remove"}, "", Kind::MissingRequiredArgument},
      {{"switch", "+1", "2"}, "Switch { task_id_1: 1, task_id_2: 2 }"},
      {{"switch", "1"},
       "the following required arguments were not provided:\n  <TASK_ID_2>",
       Kind::MissingRequiredArgument},
      {{"switch", "1", "2", "3"}, "unexpected argument '3' found", Kind::UnknownArgument},
      {{"switch", "1", "-2"}, "unexpected argument '-2' found", Kind::UnknownArgument},
      // stash, enqueue, start, restart
      {{"stash"}, "Stash { task_ids: [], group: None, all: false, delay_until: None }"},
      {{"stash", "1", "2", "3", "+4"},
       "Stash { task_ids: [1, 2, 3, 4], group: None, all: false, delay_until: None }"},
      {{"stash", "x"}, "", Kind::ValueValidation},
      {{"stash", "3.0"}, "", Kind::ValueValidation},
      {{"stash", "18446744073709551616"}, "", Kind::ValueValidation},
      {{"stash", "-g", "a", "-a"},
       "the argument '--group <GROUP>' cannot be used with '--all'",
       Kind::ArgumentConflict},
      {{"stash", "-a", "1", "-g", "a"}, "", Kind::ArgumentConflict},
      {{"stash", "1", "-a"}, "Stash { task_ids: [1], group: None, all: true, delay_until: None }"},
      {{"enqueue", "-d", "0"},
       "Enqueue { task_ids: [], group: None, all: false, delay_until: "
       "Some(2023-11-14T22:13:20+00:00) }"},
      {{"enqueue", "--delay=-60"},
       "Enqueue { task_ids: [], group: None, all: false, delay_until: "
       "Some(2023-11-14T22:12:20+00:00) }"},
      {{"enqueue", "-d", "+60", "-g", "g"},
       "Enqueue { task_ids: [], group: Some(\"g\"), all: false, delay_until: "
       "Some(2023-11-14T22:14:20+00:00) }"},
      {{"enqueue", "-d", "060"},
       "Enqueue { task_ids: [], group: None, all: false, delay_until: "
       "Some(2023-11-14T22:14:20+00:00) }"},
      {{"enqueue", "-d", "xyz"},
       "invalid value 'xyz' for '--delay <delay>': could not parse as seconds or date expression",
       Kind::ValueValidation},
      {{"enqueue", "-d", "9223372036854776"},
       "invalid value '9223372036854776' for '--delay <delay>': Failed to get timedelta from "
       "9223372036854776 seconds",
       Kind::ValueValidation},
      {{"enqueue", "--delay=-9223372036854776"},
       "invalid value '-9223372036854776' for '--delay <delay>': Failed to get timedelta from "
       "-9223372036854776 "
       "seconds",
       Kind::ValueValidation},
      {{"enqueue", "-d", "99999999999999999999"},
       "invalid value '99999999999999999999' for '--delay <delay>': could not parse as seconds or "
       "date expression",
       Kind::ValueValidation},
      {{"enqueue", "-d", "9223372036854775"}, "", Kind::ValueValidation},
      {{"start", "1", "-g", "g"}, "Start { task_ids: [1], group: Some(\"g\"), all: false }"},
      {{"start", "--delay", "1"}, "unexpected argument '--delay' found", Kind::UnknownArgument},
      {{"re", "4"},
       "Restart { task_ids: [4], all_failed: false, failed_in_group: None, start_immediately: "
       "false, stashed: false, "
       "in_place: false, not_in_place: false, edit: false }"},
      {{"restart", "-i", "--not-in-place", "-k", "-e", "-a", "1"},
       "Restart { task_ids: [1], all_failed: true, failed_in_group: None, start_immediately: true, "
       "stashed: false, "
       "in_place: true, not_in_place: true, edit: true }"},
      {{"restart", "-g", "x", "-s"},
       "Restart { task_ids: [], all_failed: false, failed_in_group: Some(\"x\"), "
       "start_immediately: false, stashed: "
       "true, in_place: false, not_in_place: false, edit: false }"},
      {{"restart", "-a", "-g", "x"}, "", Kind::ArgumentConflict},
      {{"restart", "-k", "-s"}, "", Kind::ArgumentConflict},
      {{"restart", "-d", "1"}, "", Kind::UnknownArgument},
      // pause, kill, send, edit
      {{"pause"}, "Pause { task_ids: [], group: None, all: false, wait: false }"},
      {{"pause", "1", "2", "-g", "g", "-w"},
       "Pause { task_ids: [1, 2], group: Some(\"g\"), all: false, wait: true }"},
      {{"pause", "-a", "-g", "x"}, "", Kind::ArgumentConflict},
      {{"kill", "-s", "term", "3"},
       "Kill { task_ids: [3], group: None, all: false, signal: Some(SigTerm) }"},
      {{"kill", "-s", "TERM", "3"},
       "Kill { task_ids: [3], group: None, all: false, signal: Some(SigTerm) }"},
      {{"kill", "--signal", "SigTerm", "3"},
       "Kill { task_ids: [3], group: None, all: false, signal: Some(SigTerm) }"},
      {{"kill", "-s", "15", "3"},
       "Kill { task_ids: [3], group: None, all: false, signal: Some(SigTerm) }"},
      {{"kill", "-s", "int", "-a"},
       "Kill { task_ids: [], group: None, all: true, signal: Some(SigInt) }"},
      {{"kill", "-s", "Sigterm ", "3"},
       "invalid value 'Sigterm ' for '--signal <SIGNAL>': Matching variant not found",
       Kind::ValueValidation},
      {{"kill", "-s", "SIG_TERM"}, "", Kind::ValueValidation},
      {{"kill", "-s", "02"}, "", Kind::ValueValidation},
      {{"kill", "-s", "0"}, "", Kind::ValueValidation},
      {{"kill", "-g", "x", "-a"}, "", Kind::ArgumentConflict},
      {{"send", "+3", "y\\n"}, "Send { task_id: 3, input: \"y\\\\n\" }"},
      {{"send", "3", "say \"hi\""}, "Send { task_id: 3, input: \"say \\\"hi\\\"\" }"},
      {{"send", "3", "--", "-n"}, "Send { task_id: 3, input: \"-n\" }"},
      {{"send", "3", "-n"}, "unexpected argument '-n' found", Kind::UnknownArgument},
      {{"send", "3"},
       "the following required arguments were not provided:\n  <INPUT>",
       Kind::MissingRequiredArgument},
      {{"send", "-1", "y"}, "", Kind::UnknownArgument},
      {{"send", "18446744073709551615", "y"},
       "Send { task_id: 18446744073709551615, input: \"y\" }"},
      {{"edit"}, "Edit { task_ids: [] }"},
      // env, group
      {{"env", "set", "4", "KEY", "v"},
       "Env { cmd: Set { task_id: 4, key: \"KEY\", value: <redacted> } }"},
      {{"env", "set", "+7", "k", ""},
       "Env { cmd: Set { task_id: 7, key: \"k\", value: <redacted> } }"},
      {{"env", "unset", "1", "k"}, "Env { cmd: Unset { task_id: 1, key: \"k\" } }"},
      {{"env", "set", "1", "k"},
       "the following required arguments were not provided:\n  <VALUE>",
       Kind::MissingRequiredArgument},
      {{"env", "unset", "1", "k", "x"}, "unexpected argument 'x' found", Kind::UnknownArgument},
      {{"env", "get"}, "", Kind::InvalidSubcommand},
      {{"group"}, "Group { json: false, cmd: None }"},
      {{"group", "--json"}, "Group { json: true, cmd: None }"},
      {{"group", "-j", "add", "name"},
       "Group { json: true, cmd: Some(Add { name: \"name\", parallel: None }) }"},
      {{"group", "add", "n", "-p", "0"},
       "Group { json: false, cmd: Some(Add { name: \"n\", parallel: Some(0) }) }"},
      {{"group", "add", "n", "--parallel", "4"},
       "Group { json: false, cmd: Some(Add { name: \"n\", parallel: Some(4) }) }"},
      {{"group", "remove", "n"}, "Group { json: false, cmd: Some(Remove { name: \"n\" }) }"},
      {{"group", "add", "n", "-p", "-1"}, "", Kind::MissingValue},
      {{"group", "add", "n", "-p", "x"}, "", Kind::ValueValidation},
      {{"group", "add"},
       "the following required arguments were not provided:\n  <NAME>",
       Kind::MissingRequiredArgument},
      {{"group", "remove", "n", "-p", "1"},
       "unexpected argument '-p' found",
       Kind::UnknownArgument},
      // status, log, follow, wait
      {{"status"}, "Status { query: [], json: false, group: None }"},
      {{"status", "status=running", "order_by", "id"},
       "Status { query: [\"status=running\", \"order_by\", \"id\"], json: false, group: None }"},
      {{"status", "-j", "-g", "web"}, "Status { query: [], json: true, group: Some(\"web\") }"},
      {{"log", "3", "1", "2"},
       "Log { task_ids: [3, 1, 2], group: None, all: false, json: false, lines: None, full: false "
       "}"},
      {{"log", "+7", "-l", "0", "-j"},
       "Log { task_ids: [7], group: None, all: false, json: true, lines: Some(0), full: false }"},
      {{"log", "-g", "web", "-a", "-f"},
       "Log { task_ids: [], group: Some(\"web\"), all: true, json: false, lines: None, full: true "
       "}"},
      {{"log", "-l", "5", "-f"},
       "the argument '--lines <LINES>' cannot be used with '--full'",
       Kind::ArgumentConflict},
      {{"log", "--full", "--lines", "5"}, "", Kind::ArgumentConflict},
      {{"follow"}, "Follow { task_id: None, lines: None }"},
      {{"fo", "4", "-l", "2"}, "Follow { task_id: Some(4), lines: Some(2) }"},
      {{"follow", "4", "5"}, "unexpected argument '5' found", Kind::UnknownArgument},
      {{"wait", "-s", "Done"},
       "Wait { task_ids: [], group: None, all: false, quiet: false, status: Some(Done) }"},
      {{"wait", "--status", "done"},
       "Wait { task_ids: [], group: None, all: false, quiet: false, status: Some(Done) }"},
      {{"wait", "-q", "-s", "running", "4", "5"},
       "Wait { task_ids: [4, 5], group: None, all: false, quiet: true, status: Some(Running) }"},
      {{"wait", "-s", "DONE"},
       "invalid value 'DONE' for '--status <STATUS>': Matching variant not found",
       Kind::ValueValidation},
      {{"wait", "-s", "failed"},
       "invalid value 'failed' for '--status <STATUS>': Matching variant not found",
       Kind::ValueValidation},
      {{"wait", "-g", "web", "-a"}, "", Kind::ArgumentConflict},
      // clean, reset, shutdown, parallel, completions
      {{"clean"}, "Clean { successful_only: false, group: None }"},
      {{"cleanup", "-s", "-g", "nightly"},
       "Clean { successful_only: true, group: Some(\"nightly\") }"},
      {{"clear"}, "Clean { successful_only: false, group: None }"},
      {{"clean", "-v"}, "unexpected argument '-v' found", Kind::UnknownArgument},
      {{"clean", "-s", "-s"}, "", Kind::ArgumentUsedTwice},
      {{"reset", "-g", "a", "--groups", "b"}, "Reset { groups: [\"a\", \"b\"], force: false }"},
      {{"reset", "-f"}, "Reset { groups: [], force: true }"},
      {{"reset", "-g", "a", "b"}, "unexpected argument 'b' found", Kind::UnknownArgument},
      {{"reset", "-f", "-f"}, "", Kind::ArgumentUsedTwice},
      {{"shutdown"}, "Shutdown"},
      {{"shutdown", "now"}, "unexpected argument 'now' found", Kind::UnknownArgument},
      {{"parallel"}, "Parallel { parallel_tasks: None, group: None }"},
      {{"parallel", "+4", "-g", "nightly"},
       "Parallel { parallel_tasks: Some(4), group: Some(\"nightly\") }"},
      {{"parallel", "four"}, "", Kind::ValueValidation},
      {{"parallel", "4x"}, "", Kind::ValueValidation},
      {{"parallel", "18446744073709551616"}, "", Kind::ValueValidation},
      {{"parallel", "1", "2"}, "", Kind::UnknownArgument},
      {{"completions", "zsh"}, "Completions { shell: Zsh, output_directory: None }"},
      {{"completions", "power-shell", "out"},
       "Completions { shell: PowerShell, output_directory: Some(\"out\") }"},
      {{"completions"},
       "the following required arguments were not provided:\n  <SHELL>",
       Kind::MissingRequiredArgument},
      {{"completions", "Zsh"},
       "invalid value 'Zsh' for '<SHELL>'\n  [possible values: bash, elvish, fish, power-shell, "
       "zsh, nushell]\n\n"
       "  tip: a similar value exists: 'zsh'",
       Kind::InvalidValue},
      {{"completions", "powershell"},
       "invalid value 'powershell' for '<SHELL>'\n  [possible values: bash, elvish, fish, "
       "power-shell, zsh, "
       "nushell]\n\n  tip: a similar value exists: 'power-shell'",
       Kind::InvalidValue},
      {{"completions", "fish", "a", "b"}, "", Kind::UnknownArgument},
      {{"bogus"}, "unrecognized subcommand 'bogus'", Kind::InvalidSubcommand},
      {{"status", "\xff"}, "invalid UTF-8 was detected", Kind::InvalidUtf8},
  };
  for (const auto& c : cases) {
    auto result = parse_cli_arguments(argv_of(c.words), fixed_now);
    if (c.error) {
      ASSERT_FALSE(result) << joined(c.words) << "gave "
                           << platform::debug::to_debug(*result->subcommand);
      EXPECT_EQ(result.error().kind(), *c.error) << joined(c.words) << result.error().text();
      if (!c.expected.empty()) {
        EXPECT_EQ(result.error().message(), c.expected) << joined(c.words);
      }
      EXPECT_EQ(result.error().exit_code(), 2);
    } else {
      ASSERT_TRUE(result) << joined(c.words) << "failed: " << result.error().text();
      ASSERT_TRUE(result->subcommand) << joined(c.words);
      EXPECT_EQ(platform::debug::to_debug(*result->subcommand), c.expected) << joined(c.words);
    }
  }
}

TEST(CliArguments, TopLevelOptions) {
  struct TopCase {
    std::vector<std::string> words;
    std::uint8_t verbose;
    ColorMode color;
    std::optional<std::string> config;
    std::optional<std::string> profile;
    bool has_subcommand;
  };
  const std::vector<TopCase> cases = {
      {{}, 0, ColorMode::Auto, std::nullopt, std::nullopt, false},
      {{"-vvv"}, 3, ColorMode::Auto, std::nullopt, std::nullopt, false},
      {{"-v", "--verbose", "-v", "status"}, 3, ColorMode::Auto, std::nullopt, std::nullopt, true},
      {{"--color", "never"}, 0, ColorMode::Never, std::nullopt, std::nullopt, false},
      {{"--color=always", "-c", "/no/such.yml", "-p", "work", "clean"},
       0,
       ColorMode::Always,
       "/no/such.yml",
       "work",
       true},
  };
  for (const auto& c : cases) {
    auto result = parse_cli_arguments(argv_of(c.words), fixed_now);
    ASSERT_TRUE(result) << joined(c.words) << result.error().text();
    EXPECT_EQ(result->verbose, c.verbose) << joined(c.words);
    EXPECT_EQ(result->color, c.color) << joined(c.words);
    EXPECT_EQ(result->config ? std::optional(result->config->string()) : std::nullopt, c.config);
    EXPECT_EQ(result->profile, c.profile);
    EXPECT_EQ(result->subcommand.has_value(), c.has_subcommand);
  }
  const std::vector<std::vector<std::string>> refused = {
      {"--color"}, {"--color", "Auto"},     {"-c", "a", "-c", "b"},
      {"-p"},      {"status", "--version"}, {"clean", "-v"}};
  for (const auto& words : refused) {
    auto result = parse_cli_arguments(argv_of(words), fixed_now);
    ASSERT_FALSE(result) << joined(words);
    EXPECT_EQ(result.error().exit_code(), 2) << joined(words);
  }
}

TEST(CliArguments, HelpVersionAndTheHelpOfEnv) {
  const auto run = [](const std::vector<std::string>& words) {
    auto result = parse_cli_arguments(argv_of(words), fixed_now);
    EXPECT_FALSE(result) << joined(words);
    return std::move(result).error();
  };
  EXPECT_EQ(run({"--version"}).text(), std::string("kelvo ") + KELVO_VERSION + "\n");
  EXPECT_EQ(run({"-V"}).exit_code(), 0);

  const auto short_help = run({"-h"});
  const auto long_help = run({"--help"});
  EXPECT_EQ(short_help.exit_code(), 0);
  EXPECT_FALSE(short_help.use_stderr());
  EXPECT_TRUE(short_help.text().starts_with(
      "Interact with the Kelvo daemon\n\nUse the `--help` long form to get detailed help output on "
      "each "
      "subcommand!\n\nUsage: kelvo [OPTIONS] [COMMAND]\n\nCommands:\n  add "))
      << short_help.text();
  EXPECT_NE(short_help.text().find("<CONFIG>    If provided, Kelvo only uses this config file\n"),
            std::string::npos);
  EXPECT_EQ(short_help.text().find("KELVO_CONFIG_PATH"), std::string::npos);
  EXPECT_NE(long_help.text().find(
                "          If provided, Kelvo only uses this config file.\n\n          This path "
                "can also be set via the \"KELVO_CONFIG_PATH\" environment variable."),
            std::string::npos)
      << long_help.text();

  // The subcommands in their order, without hidden aliases, then the parser's own help.
  std::string listed;
  const std::string& text = short_help.text();
  for (auto at = text.find("Commands:\n") + 10; text.compare(at, 2, "  ") == 0;
       at = text.find('\n', at) + 1) {
    listed += text.substr(at + 2, text.find(' ', at + 2) - at - 2) + " ";
  }
  EXPECT_EQ(listed,
            "add remove switch stash enqueue start restart pause kill send edit env group status "
            "log follow wait clean "
            "reset shutdown parallel completions help ");

  const auto env = run({"env"});
  EXPECT_EQ(env.exit_code(), 2);
  EXPECT_TRUE(env.use_stderr());
  EXPECT_TRUE(env.text().starts_with(
      "Use this to add or remove environment variables from tasks\n\nUsage: kelvo env"))
      << env.text();
  EXPECT_EQ(run({"group", "help"}).exit_code(), 0);
  EXPECT_EQ(run({"env", "help"}).exit_code(), 0);

  // DELAY FORMAT closes both helps of enqueue and neither of stash.
  EXPECT_TRUE(run({"enqueue", "-h"})
                  .text()
                  .ends_with("    3600s                 // 3600 seconds from now\n"));
  EXPECT_TRUE(run({"enqueue", "--help"})
                  .text()
                  .ends_with("    3600s                 // 3600 seconds from now\n"));
  EXPECT_EQ(run({"stash", "--help"}).text().find("DELAY FORMAT:\n"), std::string::npos);
  EXPECT_NE(run({"add", "-h"}).text(), run({"add", "--help"}).text());
}

TEST(CliArguments, EnvValuesAreReadButNeverShown) {
  for (const std::string value : {"", "secret value"}) {
    auto result = parse_cli_arguments(argv_of({"env", "set", "7", "k", value}), fixed_now);
    ASSERT_TRUE(result);
    const auto& env = std::get<Subcommand::Env>(result->subcommand->value);
    EXPECT_EQ(std::get<kelvo_lib::EnvChange::Set>(env.cmd.kind).value, value);
    EXPECT_EQ(platform::debug::to_debug(*result->subcommand, true).find("secret"),
              std::string::npos);
  }
}

// One accepted command line for every command of the definition.
const std::map<std::string, std::vector<std::string>> kSamples = {
    {"add", {"add", "ls"}},
    {"remove", {"remove", "1"}},
    {"switch", {"switch", "1", "2"}},
    {"stash", {"stash"}},
    {"enqueue", {"enqueue"}},
    {"start", {"start"}},
    {"restart", {"restart"}},
    {"pause", {"pause"}},
    {"kill", {"kill"}},
    {"send", {"send", "1", "x"}},
    {"edit", {"edit"}},
    {"env set", {"env", "set", "1", "k", "v"}},
    {"env unset", {"env", "unset", "1", "k"}},
    {"group", {"group"}},
    {"group add", {"group", "add", "n"}},
    {"group remove", {"group", "remove", "n"}},
    {"status", {"status"}},
    {"log", {"log"}},
    {"follow", {"follow"}},
    {"wait", {"wait"}},
    {"clean", {"clean"}},
    {"reset", {"reset"}},
    {"shutdown", {"shutdown"}},
    {"parallel", {"parallel"}},
    {"completions", {"completions", "bash"}},
};

void collect_paths(const platform::cli::Command& command, const std::string& prefix,
                   std::vector<std::string>& out) {
  for (const auto& sub : command.subcommands()) {
    if (sub.is_help_subcommand())
      continue;
    const std::string path = prefix.empty() ? sub.name() : prefix + " " + sub.name();
    if (!sub.subcommands().empty() && sub.is_subcommand_required()) {
      collect_paths(sub, path, out);
      continue;
    }
    out.push_back(path);
    collect_paths(sub, path, out);
  }
}

void expect_all_read(const platform::cli::Matches& matches, const std::string& where) {
  EXPECT_EQ(matches.unread_ids(), std::vector<std::string>{}) << where;
  if (const auto* sub = matches.subcommand_matches())
    expect_all_read(*sub, where + " > " + *matches.subcommand_name());
}

TEST(CliArguments, EveryDefinedIdIsReadWithItsType) {
  std::vector<std::string> paths;
  collect_paths(build_command(fixed_now).finalized(), "", paths);
  ASSERT_EQ(paths.size(), kSamples.size());
  for (const auto& path : paths) {
    const auto sample = kSamples.find(path);
    ASSERT_NE(sample, kSamples.end()) << "no sample command line for '" << path << "'";
    auto matches = platform::cli::parse(build_command(fixed_now), argv_of(sample->second));
    ASSERT_TRUE(matches) << path << matches.error().text();
    // A reader that asks for another type than the definition gives throws here.
    ASSERT_TRUE(arguments_from_matches(*matches)) << path;
    expect_all_read(*matches, path);
  }
}

TEST(CliArguments, ReadersReportWhatTheParserWouldHaveCaught) {
  platform::cli::Matches empty;
  EXPECT_EQ(subcommand_from_matches(empty).error().message,
            "a subcommand is required but one was not provided");
  EXPECT_EQ(env_subcommand_from_matches(empty).error().message,
            "a subcommand is required but one was not provided");

  platform::cli::Matches unknown;
  unknown.set_subcommand("bogus", platform::cli::Matches());
  EXPECT_EQ(subcommand_from_matches(unknown).error().message,
            "the subcommand 'bogus' wasn't recognized");
  EXPECT_EQ(group_subcommand_from_matches(unknown).error().message,
            "the subcommand 'bogus' wasn't recognized");

  platform::cli::Matches switch_matches;
  platform::cli::Matches ids;
  ids.declare("task_id_1", typeid(std::uint64_t));
  ids.declare("task_id_2", typeid(std::uint64_t));
  ids.add_value("task_id_2", std::uint64_t{2});
  switch_matches.set_subcommand("switch", std::move(ids));
  const auto missing = subcommand_from_matches(switch_matches);
  EXPECT_EQ(missing.error().message, "the following required argument was not provided: task_id_1");
  EXPECT_EQ(missing.error().kind, Kind::MissingRequiredArgument);

  EXPECT_TRUE(is_known_subcommand("completions"));
  for (const char* name : {"rm", "re", "fo", "cleanup", "clear", "help", "Add", ""}) {
    EXPECT_FALSE(is_known_subcommand(name)) << name;
  }
  EXPECT_TRUE(is_known_group_subcommand("remove"));
  EXPECT_FALSE(is_known_group_subcommand("Remove"));
}

// A subcommand defined without a reader would parse and then be dropped without a word.
TEST(CliArguments, EveryDefinedSubcommandHasAReader) {
  const platform::cli::Command command = build_command(fixed_now);
  ASSERT_FALSE(command.subcommands().empty());
  for (const platform::cli::Command& subcommand : command.subcommands()) {
    if (!subcommand.is_help_subcommand()) {
      EXPECT_TRUE(is_known_subcommand(subcommand.name())) << subcommand.name();
    }
  }
}

}  // namespace
}  // namespace kelvo

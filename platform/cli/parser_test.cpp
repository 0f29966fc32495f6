#include "platform/cli/parser.hpp"

#include <filesystem>
#include <string>
#include <vector>

#include "platform/cli/help.hpp"
#include "platform/os/path_text.hpp"
#include "platform/os/platform_test_support.hpp"

#include <gtest/gtest.h>

namespace platform::cli {
namespace {

enum class Speed { Fast, Slow };

Expected<int, std::string> parse_when(std::string_view text) {
  if (text == "soon")
    return 1;
  return Unexpected{std::string("not a time we know")};
}

Command tool() {
  using namespace value_parser;
  return Command("tool")
      .version("1.2.3")
      .about("A small tool\n\nIt has two paragraphs")
      .arg(
          Arg("verbose").short_name('v').long_name("verbose").action(ArgAction::Count).help("More"))
      .arg(Arg("speed")
               .long_name("speed")
               .parser(one_of<Speed>({{"fast", Speed::Fast}, {"slow", Speed::Slow}}))
               .default_value("fast")
               .help("How fast"))
      .subcommand(
          Command("run")
              .hidden_alias("r")
              .about("Run words")
              .long_about("Run words.\n\nAll of them.")
              .trailing_var_arg()
              .arg(Arg("after")
                       .short_name('a')
                       .long_name("after")
                       .value_name("after")
                       .action(ArgAction::Append)
                       .one_or_more_values()
                       .parser(unsigned_integer()))
              .arg(Arg("level").short_name('l').long_name("level").parser(signed_integer32()))
              .arg(Arg("now").short_name('n').long_name("now").action(ArgAction::SetTrue))
              .arg(Arg("later").long_name("later").action(ArgAction::SetTrue).conflicts_with("now"))
              .arg(Arg("watch").long_name("watch").action(ArgAction::SetTrue).requires_arg("now"))
              .arg(Arg("name").short_name('N').long_name("name"))
              .arg(Arg("when").short_name('w').long_name("when").parser(
                  from_function<int>(parse_when)))
              .arg(Arg("dir").short_name('d').long_name("dir").parser(path()))
              .arg(Arg("words")
                       .action(ArgAction::Append)
                       .one_or_more_values()
                       .required()
                       .hint(ValueHint::CommandWithArguments)))
      .subcommand(Command("pick")
                      .about("Pick ids")
                      .arg(Arg("ids")
                               .action(ArgAction::Append)
                               .one_or_more_values()
                               .parser(unsigned_integer()))
                      .arg(Arg("speed").short_name('s').long_name("speed").ignore_case().parser(
                          one_of<Speed>({{"fast", Speed::Fast}, {"slow", Speed::Slow}})))
                      .arg(Arg("first")
                               .action(ArgAction::Set)
                               .long_name("first")
                               .parser(unsigned_integer())))
      .subcommand(Command("pair")
                      .about("Two ids")
                      .arg(Arg("one").required().parser(unsigned_integer()))
                      .arg(Arg("two").required().parser(unsigned_integer())))
      .subcommand(Command("env")
                      .about("Environment")
                      .subcommand_required()
                      .arg_required_else_help()
                      .subcommand(Command("set")
                                      .about("Set one")
                                      .arg(Arg("key").required())
                                      .arg(Arg("value").required())));
}

// Every value of every argument of a result, in definition order, as one line; then the chosen
// subcommand's values.
std::string dump(const Command& command, const Matches& matches) {
  std::string out;
  for (const auto& arg : command.args()) {
    if (arg.action() == ArgAction::Help || arg.action() == ArgAction::Version)
      continue;
    const auto type = arg.parser().type();
    std::string values;
    bool any = false;
    const auto add = [&](const std::string& text) {
      values += (any ? "," : "") + text;
      any = true;
    };
    if (type == typeid(std::string)) {
      for (const auto& v : matches.get_many<std::string>(arg.id()))
        add(v);
    } else if (type == typeid(std::uint64_t)) {
      for (auto v : matches.get_many<std::uint64_t>(arg.id()))
        add(std::to_string(v));
    } else if (type == typeid(std::int32_t)) {
      for (auto v : matches.get_many<std::int32_t>(arg.id()))
        add(std::to_string(v));
    } else if (type == typeid(int)) {
      for (auto v : matches.get_many<int>(arg.id()))
        add(std::to_string(v));
    } else if (type == typeid(bool)) {
      for (auto v : matches.get_many<bool>(arg.id()))
        add(v ? "true" : "false");
    } else if (type == typeid(std::uint8_t)) {
      for (auto v : matches.get_many<std::uint8_t>(arg.id()))
        add(std::to_string(v));
    } else if (type == typeid(std::filesystem::path)) {
      for (const auto& v : matches.get_many<std::filesystem::path>(arg.id()))
        add(os::path_to_text(v));
    } else if (type == typeid(Speed)) {
      for (auto v : matches.get_many<Speed>(arg.id()))
        add(v == Speed::Fast ? "Fast" : "Slow");
    }
    if (any)
      out += (out.empty() ? "" : " ") + arg.id() + "=" + values;
  }
  if (const auto* name = matches.subcommand_name()) {
    const std::string sub = dump(*command.find_subcommand(*name), *matches.subcommand_matches());
    out += " | " + *name + ":" + (sub.empty() || sub.starts_with(" |") ? "" : " ") + sub;
  }
  return out;
}

struct Case {
  std::vector<std::string> words;
  std::string expected;  // the dump, or the error message for a usage error
  std::optional<Error::Kind> error = std::nullopt;
};

TEST(CliParser, ParsesOrRefusesCommandLines) {
  using K = Error::Kind;
  const std::string not_unicode(os::testing::kNotUnicode);
  const std::vector<Case> cases = {
      {{}, "verbose=0 speed=Fast"},
      {{"-vvv", "-v", "--verbose"}, "verbose=5 speed=Fast"},
      {{"--speed=slow"}, "verbose=0 speed=Slow"},
      {{"--speed", "slow"}, "verbose=0 speed=Slow"},
      // Trailing words: options only before the first word, then everything is a value.
      {{"run", "-a", "1", "2", "-a", "3", "--", "ls"},
       "verbose=0 speed=Fast | run: after=1,2,3 now=false later=false watch=false words=ls"},
      {{"run", "echo", "-n", "--", "x"},
       "verbose=0 speed=Fast | run: now=false later=false watch=false words=echo,-n,--,x"},
      {{"run", "--", "-x"},
       "verbose=0 speed=Fast | run: now=false later=false watch=false words=-x"},
      {{"r", "-n", "ls"}, "verbose=0 speed=Fast | run: now=true later=false watch=false words=ls"},
      // A value that begins with "-" only when joined to its option.
      {{"run", "--level=-5", "ls"},
       "verbose=0 speed=Fast | run: level=-5 now=false later=false watch=false words=ls"},
      {{"run", "-l-5", "ls"},
       "verbose=0 speed=Fast | run: level=-5 now=false later=false watch=false words=ls"},
      {{"run", "-nl", "7", "ls"},
       "verbose=0 speed=Fast | run: level=7 now=true later=false watch=false words=ls"},
      {{"run", "--level", "-5", "ls"},
       "a value is required for '--level <LEVEL>' but none was supplied\n\n"
       "  tip: to pass '-5' as a value, use '--level=-5'",
       K::MissingValue},
      {{"run", "-l", "2147483648", "ls"},
       "invalid value '2147483648' for '--level <LEVEL>': number too large to fit in target type",
       K::ValueValidation},
      {{"run", "-l", "-2147483649", "ls"}, "", K::MissingValue},
      {{"run", "-l=-2147483648", "ls"},
       "verbose=0 speed=Fast | run: level=-2147483648 now=false later=false watch=false words=ls"},
      {{"run", "-a", "1", "ls"},
       "invalid value 'ls' for '--after <after>...': invalid digit found in string",
       K::ValueValidation},
      {{"run", "-a", "1,2", "--", "ls"}, "", K::ValueValidation},
      {{"run", "-N", "a", "-N", "b", "ls"},
       "the argument '--name <NAME>' cannot be used multiple times",
       K::ArgumentUsedTwice},
      {{"run", "-n", "--now", "ls"},
       "the argument '--now' cannot be used multiple times",
       K::ArgumentUsedTwice},
      // Conflicts hold both ways; requirements are checked.
      {{"run", "--later", "-n", "ls"},
       "the argument '--later' cannot be used with '--now'",
       K::ArgumentConflict},
      {{"run", "-n", "--later", "ls"},
       "the argument '--later' cannot be used with '--now'",
       K::ArgumentConflict},
      {{"run", "--watch", "ls"},
       "the following required arguments were not provided:\n  --now",
       K::MissingRequiredArgument},
      {{"run", "--watch", "-n", "ls"},
       "verbose=0 speed=Fast | run: now=true later=false watch=true words=ls"},
      {{"run"},
       "the following required arguments were not provided:\n  <WORDS>...",
       K::MissingRequiredArgument},
      {{"run", "-w", "later", "ls"},
       "invalid value 'later' for '--when <WHEN>': not a time we know",
       K::ValueValidation},
      {{"run", "-w", "soon", "-d", "/tmp/x", "ls"},
       "verbose=0 speed=Fast | run: now=false later=false watch=false when=1 dir=/tmp/x words=ls"},
      {{"run", "--nwo", "ls"},
       "unexpected argument '--nwo' found\n\n  tip: a similar argument exists: '--now'",
       K::UnknownArgument},
      {{"run", "--now=yes", "ls"},
       "unexpected value 'yes' for '--now' found; no more were expected",
       K::UnexpectedValue},
      {{"run", "-x", "ls"}, "unexpected argument '-x' found", K::UnknownArgument},
      // Top-level options are not known after the subcommand.
      {{"pick", "-v"}, "unexpected argument '-v' found", K::UnknownArgument},
      // Possible values: exact, or ignoring case where the argument says so.
      {{"--speed", "Slow"},
       "invalid value 'Slow' for '--speed <SPEED>'\n  [possible values: fast, slow]\n\n"
       "  tip: a similar value exists: 'slow'",
       K::InvalidValue},
      {{"--speed", "medium"},
       "invalid value 'medium' for '--speed <SPEED>'\n  [possible values: fast, slow]",
       K::InvalidValue},
      {{"pick", "-s", "SLOW", "1", "+2"}, "verbose=0 speed=Fast | pick: ids=1,2 speed=Slow"},
      {{"pick", "1", "--first", "4", "2"}, "verbose=0 speed=Fast | pick: ids=1,2 first=4"},
      {{"pick", "18446744073709551615"}, "verbose=0 speed=Fast | pick: ids=18446744073709551615"},
      {{"pick", "18446744073709551616"}, "", K::ValueValidation},
      {{"pick", "-1"}, "unexpected argument '-1' found", K::UnknownArgument},
      {{"pick", "--", "-1"}, "", K::ValueValidation},
      {{"pick", ""},
       "invalid value '' for '[IDS]...': cannot parse integer from empty string",
       K::ValueValidation},
      {{"pair", "+1", "2"}, "verbose=0 speed=Fast | pair: one=1 two=2"},
      {{"pair", "1"},
       "the following required arguments were not provided:\n  <TWO>",
       K::MissingRequiredArgument},
      {{"pair", "1", "2", "3"}, "unexpected argument '3' found", K::UnknownArgument},
      {{"pik"},
       "unrecognized subcommand 'pik'\n\n  tip: a similar subcommand exists: 'pick'",
       K::InvalidSubcommand},
      {{"env", "set", "k", ""}, "verbose=0 speed=Fast | env: | set: key=k value="},
      {{"env", "get"},
       "unrecognized subcommand 'get'\n\n  tip: a similar subcommand exists: 'set'",
       K::InvalidSubcommand},
      {{"pick", not_unicode}, "invalid UTF-8 was detected", K::InvalidUtf8},
      {{"run", "-N", "a" + not_unicode, "ls"}, "invalid UTF-8 was detected", K::InvalidUtf8},
      {{"run", "-d", "a" + not_unicode, "ls"},
       "verbose=0 speed=Fast | run: now=false later=false watch=false dir=a" + not_unicode +
           " words=ls"},
      {{"run", "--version"}, "unexpected argument '--version' found", K::UnknownArgument},
  };
  const Command command = tool().finalized();
  for (const auto& c : cases) {
    std::vector<std::string> argv = {"/usr/bin/tool"};
    argv.insert(argv.end(), c.words.begin(), c.words.end());
    std::string line;
    for (const auto& w : c.words)
      line += w + " ";
    auto result = parse(command, argv);
    if (c.error) {
      ASSERT_FALSE(result) << line << "gave " << dump(command, *result);
      EXPECT_EQ(result.error().kind(), *c.error) << line;
      if (!c.expected.empty()) {
        EXPECT_EQ(result.error().message(), c.expected) << line;
      }
      EXPECT_EQ(result.error().exit_code(), 2) << line;
      EXPECT_TRUE(result.error().use_stderr()) << line;
    } else {
      ASSERT_TRUE(result) << line << "failed: " << result.error().text();
      EXPECT_EQ(dump(command, *result), c.expected) << line;
    }
  }
}

TEST(CliParser, UsageErrorNamesTheCommandAndPointsToHelp) {
  auto result = parse(tool(), {"/opt/bin/tl", "run", "--bogus"});
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().text(),
            "error: unexpected argument '--bogus' found\n\n"
            "Usage: tl run [OPTIONS] <WORDS>...\n\n"
            "For more information, try '--help'.\n");
}

TEST(CliParser, TheProgramIsNamedByTheLastComponentOfItsPath) {
  // A backslash separates too where it is the system's separator (Windows).
  const bool backslash_separates = std::filesystem::path::preferred_separator == '\\';
  struct NameCase {
    std::string path;
    std::string name;
  };
  const NameCase cases[] = {
      {"/opt/bin/tl", "tl"},
      {"tl", "tl"},
      {"./tl.sh", "tl.sh"},
      {"", "tool"},
      {R"(Z:\tmp/tl.exe)", "tl.exe"},
      {R"(C:\Program Files\tl.exe)", backslash_separates ? "tl.exe" : R"(C:\Program Files\tl.exe)"},
      {R"(dir\tl)", backslash_separates ? "tl" : R"(dir\tl)"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(program_name({c.path, "run"}, "tool"), c.name) << c.path;
  EXPECT_EQ(program_name({}, "tool"), "tool");
}

TEST(CliParser, HelpAndVersionEndOnStandardOutput) {
  struct HelpCase {
    std::vector<std::string> words;
    Error::Kind kind;
    std::string starts_with;
    int exit_code;
  };
  const std::vector<HelpCase> cases = {
      {{"-V"}, Error::Kind::DisplayVersion, "tool 1.2.3\n", 0},
      {{"--version"}, Error::Kind::DisplayVersion, "tool 1.2.3\n", 0},
      {{"-h"}, Error::Kind::DisplayHelp, "A small tool\n\nIt has two paragraphs\n\nUsage: tool", 0},
      {{"run", "-h"}, Error::Kind::DisplayHelp, "Run words\n\nUsage: tool run", 0},
      {{"run", "--help"},
       Error::Kind::DisplayHelp,
       "Run words.\n\nAll of them.\n\nUsage: tool run",
       0},
      {{"help", "run"},
       Error::Kind::DisplayHelp,
       "Run words.\n\nAll of them.\n\nUsage: tool run",
       0},
      {{"help"}, Error::Kind::DisplayHelp, "A small tool", 0},
      {{"env", "help", "set"}, Error::Kind::DisplayHelp, "Set one\n\nUsage: tool env set", 0},
      {{"env", "help"},
       Error::Kind::DisplayHelp,
       "Environment\n\nUsage: tool env [OPTIONS] <COMMAND>",
       0},
      // A required subcommand that is missing altogether: the help, as a usage error.
      {{"env"},
       Error::Kind::DisplayHelpOnMissingArgumentOrSubcommand,
       "Environment\n\nUsage: tool env [OPTIONS] <COMMAND>",
       2},
  };
  for (const auto& c : cases) {
    std::vector<std::string> argv = {"tool"};
    argv.insert(argv.end(), c.words.begin(), c.words.end());
    auto result = parse(tool(), argv);
    ASSERT_FALSE(result) << c.words.size();
    EXPECT_EQ(result.error().kind(), c.kind) << result.error().text();
    EXPECT_TRUE(result.error().text().starts_with(c.starts_with)) << result.error().text();
    EXPECT_EQ(result.error().exit_code(), c.exit_code);
    EXPECT_EQ(result.error().use_stderr(), c.exit_code != 0);
  }
  auto missing = parse(tool(), {"tool", "env", "-h"});
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().exit_code(), 0);
}

TEST(CliParser, RequiredSubcommandAfterOtherWordsIsAUsageError) {
  const Command command =
      Command("t").subcommand(Command("env")
                                  .subcommand_required()
                                  .arg(Arg("quiet").short_name('q').action(ArgAction::SetTrue))
                                  .subcommand(Command("set")));
  auto result = parse(command, {"t", "env", "-q"});
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().message(),
            "'t env' requires a subcommand but one was not provided\n  [subcommands: set, help]");
}

TEST(CliParser, CountSaturatesAt255) {
  std::vector<std::string> argv = {"tool", "-" + std::string(300, 'v')};
  auto result = parse(tool(), argv);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->get_one<std::uint8_t>("verbose"), 255);
}

TEST(CliMatches, ReadingAgainstTheDefinitionIsChecked) {
  auto result = parse(tool(), {"tool", "pick", "3"});
  ASSERT_TRUE(result);
  auto sub = result->take_subcommand();
  ASSERT_TRUE(sub);
  EXPECT_EQ(sub->first, "pick");
  EXPECT_FALSE(result->take_subcommand());
  const Matches& pick = sub->second;
  EXPECT_EQ(pick.get_one<std::uint64_t>("ids"), 3u);
  EXPECT_EQ(pick.get_one<std::uint64_t>("first"), std::nullopt);
  EXPECT_EQ(pick.unread_ids(), std::vector<std::string>{"speed"});
  EXPECT_THROW(pick.get_one<std::string>("ids"), DefinitionMismatch);
  EXPECT_THROW(pick.get_many<std::uint64_t>("idz"), DefinitionMismatch);
  try {
    (void)pick.get_one<bool>("nothing");
  } catch (const DefinitionMismatch& e) {
    EXPECT_EQ(std::string(e.what()),
              "Mismatch between definition and access of `nothing`. Unknown argument id");
  }
}

TEST(CliCommand, InconsistentDefinitionsAreRefusedWhenFinalized) {
  EXPECT_THROW(Command("t").arg(Arg("a").long_name("x")).arg(Arg("b").long_name("x")).finalized(),
               std::logic_error);
  EXPECT_THROW(Command("t").arg(Arg("a").conflicts_with("b")).finalized(), std::logic_error);
  EXPECT_THROW(Command("t").group({"G", {"nope"}}).finalized(), std::logic_error);
  EXPECT_THROW(
      Command("t").subcommand(Command("a").hidden_alias("b")).subcommand(Command("b")).finalized(),
      std::logic_error);
}

TEST(CliCommand, WalkSeesBuiltinsAliasesAndHints) {
  const Command command = tool().finalized();
  std::vector<std::string> names;
  for (const auto& sub : command.subcommands())
    names.push_back(sub.name());
  EXPECT_EQ(names, (std::vector<std::string>{"run", "pick", "pair", "env", "help"}));
  EXPECT_NE(command.find_arg("version"), nullptr);
  const Command& run = command.subcommands()[0];
  EXPECT_EQ(run.find_arg("version"), nullptr);
  EXPECT_EQ(run.find_short('h')->long_name(), "help");
  ASSERT_EQ(run.aliases().size(), 1u);
  EXPECT_TRUE(run.aliases()[0].hidden);
  EXPECT_EQ(run.find_arg("words")->hint(), ValueHint::CommandWithArguments);
  ASSERT_EQ(command.find_arg("speed")->parser().possible_values().size(), 2u);
  EXPECT_EQ(command.find_arg("speed")->parser().possible_values()[1].name, "slow");
}

}  // namespace
}  // namespace platform::cli

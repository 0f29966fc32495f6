#include "platform/cli/help.hpp"

#include "platform/cli/command.hpp"

#include <gtest/gtest.h>

namespace platform::cli {
namespace {

Command program() {
  return Command("prog")
      .about("Does things")
      .version("0.1.0")
      .arg(Arg("config").short_name('c').long_name("config").help("A file").long_help(
          "A file.\n\nRead once."))
      .subcommand(Command("clean").hidden_alias("cl").about("Clean up\nthoroughly"))
      .subcommand(Command("show")
                      .alias("sh")
                      .about("Show it")
                      .after_help("NOTES:\n\n    keep   // as it is\n")
                      .arg(Arg("what").required().help("What to show\n  indented line"))
                      .arg(Arg("all").short_name('a').long_name("all").action(ArgAction::SetTrue)));
}

// Both pages start alike; the hidden alias is not listed, the visible one is.
const std::string kHead =
    "Does things\n"
    "\n"
    "Usage: prog [OPTIONS] [COMMAND]\n"
    "\n"
    "Commands:\n"
    "  clean  Clean up\n"
    "         thoroughly\n"
    "  show   Show it [aliases: sh]\n"
    "  help   Print this message or the help of the given subcommand(s)\n"
    "\n";

TEST(CliHelp, ShortAndLongPages) {
  const Command command = program().finalized();
  EXPECT_EQ(render_help(command, "prog", HelpMode::Short),
            kHead +
                "Options:\n"
                "  -c, --config <CONFIG>  A file\n"
                "  -h, --help             Print help (see more with '--help')\n"
                "  -V, --version          Print version\n");
  EXPECT_EQ(render_help(command, "prog", HelpMode::Long),
            kHead +
                "Options:\n"
                "  -c, --config <CONFIG>\n"
                "          A file.\n"
                "\n"
                "          Read once.\n"
                "\n"
                "  -h, --help\n"
                "          Print help (see a summary with '-h')\n"
                "\n"
                "  -V, --version\n"
                "          Print version\n");
}

TEST(CliHelp, AfterHelpAndMultiLineTextsStayAsWritten) {
  const Command command = program().finalized();
  const std::string page = render_help(command.subcommands()[1], "prog show", HelpMode::Short);
  EXPECT_EQ(page, render_help(command.subcommands()[1], "prog show", HelpMode::Long));
  EXPECT_TRUE(page.ends_with("\nNOTES:\n\n    keep   // as it is\n")) << page;
  EXPECT_NE(page.find("  <WHAT>  What to show\n            indented line\n"), std::string::npos)
      << page;
}

}  // namespace
}  // namespace platform::cli

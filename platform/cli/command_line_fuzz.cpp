#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/cli/parser.hpp"

namespace {

using namespace platform::cli;

Command definition() {
  return Command("fuzz")
      .version("1")
      .arg(Arg("verbose").short_name('v').long_name("verbose").action(ArgAction::Count))
      .subcommand(Command("run")
                      .trailing_var_arg()
                      .arg(Arg("after")
                               .short_name('a')
                               .long_name("after")
                               .action(ArgAction::Append)
                               .one_or_more_values()
                               .parser(value_parser::unsigned_integer()))
                      .arg(Arg("level").short_name('l').long_name("level").parser(
                          value_parser::signed_integer32()))
                      .arg(Arg("now")
                               .short_name('n')
                               .long_name("now")
                               .action(ArgAction::SetTrue)
                               .conflicts_with("level"))
                      .arg(Arg("words").action(ArgAction::Append).one_or_more_values().required()))
      .subcommand(Command("env").subcommand_required().arg_required_else_help().subcommand(
          Command("set").arg(Arg("key").required()).hidden_alias("s")));
}

}  // namespace

// Words separated by NUL bytes: every command line parses or ends with a printable error.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Command command = definition().finalized();
  std::vector<std::string> argv = {"fuzz"};
  std::string word;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      argv.push_back(word);
      word.clear();
    } else {
      word += static_cast<char>(data[i]);
    }
  }
  argv.push_back(word);
  auto result = parse(command, argv);
  if (!result)
    (void)result.error().text();
  return 0;
}

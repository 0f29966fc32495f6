// The kelvo command-line client.
//
// For now the program ends after its command line is read: help, version and usage errors are
// answered here; a successful parse ends with exit code 0 until the start-up sequence takes over.

#include <string>
#include <vector>

#include "client/cli/cli_arguments.hpp"

int main(int argc, char** argv) {
  const std::vector<std::string> words(argv, argv + argc);
  auto arguments = kelvo::parse_cli_arguments(words);
  if (!arguments) {
    arguments.error().print();
    return arguments.error().exit_code();
  }
  return 0;
}

#pragma once

// Help pages and usage lines. Texts are kept line for line as the definition gives them, never
// re-wrapped.

#include <string>
#include <string_view>

namespace platform::cli {

class Command;

enum class HelpMode {
  Short,  // -h: about and help texts
  Long,   // --help: long about and long help texts where they exist
};

// `path` is how the command is called: the program name, then the subcommand names.
std::string render_help(const Command& command, std::string_view path, HelpMode mode);

// "kelvo add [OPTIONS] <COMMAND>..."
std::string render_usage(const Command& command, std::string_view path);

}  // namespace platform::cli

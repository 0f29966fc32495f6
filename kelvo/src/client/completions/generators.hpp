#pragma once

// One completion script generator per shell; each writes the whole script for the walked
// commands, the first node being the program itself.

#include <string>
#include <vector>

#include "kelvo/src/client/completions/completion_walk.hpp"

namespace kelvo::completions {

std::string bash_script(const std::vector<CommandNode>& nodes);
std::string elvish_script(const std::vector<CommandNode>& nodes);
std::string fish_script(const std::vector<CommandNode>& nodes);
std::string powershell_script(const std::vector<CommandNode>& nodes);
std::string zsh_script(const std::vector<CommandNode>& nodes);
std::string nushell_script(const std::vector<CommandNode>& nodes);

}  // namespace kelvo::completions

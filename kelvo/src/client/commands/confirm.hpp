#pragma once

// The confirmation prompt before a command that removes or kills tasks.

#include <cstdint>
#include <cstdio>
#include <string_view>
#include <vector>

#include "kelvo/src/client/commands/command_result.hpp"

namespace kelvo {

enum class Answer { Confirmed, Refused };

// Writes "You are trying to {action}: task1, task2" on `err`, then asks on `out` until a line of
// `in` starts with y/Y (or is empty) or n/N. A refusal, and the end of input, print "Aborted!" on
// `err` and give Refused; an unreadable answer is an error report.
Reported<Answer> ask_confirmation(std::string_view action, const std::vector<std::uint64_t>& ids,
                                  std::FILE* in, std::FILE* out, std::FILE* err);

// ask_confirmation on the standard streams; a refusal ends the command with exit code 1.
CommandResult confirm(std::string_view action, const std::vector<std::uint64_t>& ids);

}  // namespace kelvo

#pragma once

// The confirmation prompt before a command that removes or kills tasks.

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string_view>
#include <vector>

#include "kelvo/src/client/commands/command_result.hpp"

namespace kelvo {

enum class Answer { Confirmed, Refused };

// Where the question and "Aborted!" go: standard error, or what a test reads.
using Tell = std::function<void(std::string_view text)>;

// Tells "You are trying to {action}: task1, task2", then asks on `out` until a line of `in` starts
// with y/Y (or is empty) or n/N. A refusal, and the end of input, tell "Aborted!" and give Refused;
// a prompt that cannot be written or an unreadable answer is an error report.
Reported<Answer> ask_confirmation(std::string_view action, const std::vector<std::uint64_t>& ids,
                                  std::FILE* in, std::FILE* out, const Tell& tell);

// ask_confirmation on the standard streams; a refusal ends the command with exit code 1.
CommandResult confirm(std::string_view action, const std::vector<std::uint64_t>& ids);

}  // namespace kelvo

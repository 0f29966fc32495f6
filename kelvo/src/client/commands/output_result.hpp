#pragma once

// Standard output as part of a command's result: output that was lost is a failure.

#include "kelvo/src/client/commands/command_result.hpp"

namespace kelvo {

// Writes out buffered standard output. Succeeds when everything written on it so far has reached
// it; otherwise fails with the report of the first failure.
Reported<void> standard_output_result();

}  // namespace kelvo

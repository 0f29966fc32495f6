#pragma once

// Ends the process from inside a command, for the ends that print their own message.

namespace kelvo {

// Writes out buffered standard output, then ends the process with `code` at once: nothing of the
// caller, the dispatch or the main body runs afterwards. A code of 0 becomes 1, with an error
// report, when output did not reach standard output.
[[noreturn]] void exit_process(int code);

}  // namespace kelvo

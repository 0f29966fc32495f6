#pragma once

// Standard output as the program writes its results on it: through the C stream, so that the
// bytes of every writer keep their order. The stream is fully buffered whatever it leads to, a
// terminal or console too, so that large output takes few writes; output that must show at once
// is flushed by its writer. A failed write is never lost: the first failure is kept for the rest
// of the run, and check_standard_output() hands it over when the command ends, whatever the
// writer's caller made of it. Standard error's writers settle standard output from any thread.

#include <string_view>

#include "platform/base/expected.hpp"
#include "platform/os/io_error.hpp"

namespace platform::os {

// Gives standard output a buffer that it fills before it writes, and standard error none, so
// that each message shows at once and whole; called before anything is written on them.
void buffer_standard_streams();

// Writes the bytes whole. A failure is returned, and kept for check_standard_output().
Expected<void, IoError> write_standard_output(std::string_view bytes);

// Writes out what the stream holds. A failure is returned, and kept for check_standard_output().
Expected<void, IoError> flush_standard_output();

// Writes the bytes whole; a failure is kept for check_standard_output().
void print_standard_output(std::string_view bytes);

// Writes out what the stream holds for a writer that shares its terminal or file and must come
// after it: standard error (see standard_error.hpp), a program that this one starts. A failure
// is kept for check_standard_output().
void settle_standard_output();

// Writes out what the stream holds, then fails with the first failure of any write or flush of
// standard output since the program started, this flush included: write_standard_output(),
// flush_standard_output(), print_standard_output() and settle_standard_output() all keep theirs.
// The failure stays kept, so every later call fails with it too.
Expected<void, IoError> check_standard_output();

}  // namespace platform::os

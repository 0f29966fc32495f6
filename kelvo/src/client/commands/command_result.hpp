#pragma once

// What the client's commands return: how the command ended, or an error report.

#include <source_location>

#include "kelvo_lib/src/error/library_error.hpp"
#include "platform/base/expected.hpp"
#include "platform/log/report.hpp"

namespace kelvo {

using platform::log::Report;

template <typename T>
using Reported = platform::Expected<T, Report>;

// The exit code of a command that ended without an error report: 0, or the code of an end whose
// message the command printed itself (a failure answer of the daemon, a refused confirmation).
struct ExitCode {
  int value = 0;
};

using CommandResult = Reported<ExitCode>;

// The outcome of a step that cannot end the command with an exit code of its own (it succeeds or
// fails with a report), as the command's result.
inline CommandResult as_command_result(Reported<void> step) {
  if (!step)
    return platform::Unexpected{std::move(step).error()};
  return {};
}

// Whether the command goes on after a step: the step neither failed nor ended the command.
inline bool goes_on(const CommandResult& step) {
  return step && step->value == 0;
}

// A library error as a report of its own, with no context sentence, raised at the caller.
inline platform::Unexpected<Report> report_of(
    const kelvo_lib::LibraryError& error,
    std::source_location location = std::source_location::current()) {
  return platform::Unexpected{Report(error, location)};
}

}  // namespace kelvo

#pragma once

// The process-wide hooks of the error-report facility: the numbered report layout and the
// handler of internal failures (broken invariants), which ends the process with exit code 101.

#include <source_location>
#include <string>
#include <string_view>

#include "platform/base/expected.hpp"

namespace platform::log {

class Report;

inline constexpr int kInternalFailureExitCode = 101;

struct ReportHooks {
  // The environment variable that, set to a value other than "" and "0", makes reports and
  // failures carry a backtrace.
  std::string backtrace_variable;
  bool capture_backtraces = false;
};

// Installs the hooks once per process; reports made afterwards use the numbered layout. Also
// routes uncaught exceptions to the failure handler.
Expected<void, Report> install_report_hooks(std::string_view backtrace_variable);

// The installed hooks, or null before installation.
const ReportHooks* installed_report_hooks();

// Reports an internal failure on standard error and ends the process with exit code 101.
[[noreturn]] void panic(std::string_view message,
                        std::source_location location = std::source_location::current());

}  // namespace platform::log

#include "platform/log/report_hooks.hpp"

#include <cstdlib>
#include <exception>
#include <fmt/format.h>
#include <optional>

#include "platform/log/backtrace.hpp"
#include "platform/log/report.hpp"
#include "platform/os/environment.hpp"
#include "platform/os/stack_trace.hpp"
#include "platform/os/standard_error.hpp"

namespace platform::log {
namespace {

std::optional<ReportHooks>& hooks_slot() {
  static std::optional<ReportHooks> hooks;
  return hooks;
}

bool backtraces_requested(const std::optional<std::string>& value) {
  return value && !value->empty() && *value != "0";
}

[[noreturn]] void report_failure_and_exit(std::string_view message, std::string_view position) {
  std::string text;
  if (const ReportHooks* hooks = installed_report_hooks()) {
    const std::vector<std::string> frames =
        hooks->capture_backtraces ? os::capture_stack_frames() : std::vector<std::string>{};
    text = fmt::format("The application panicked (crashed).\nMessage:  {}\nLocation: {}\n\n{}\n",
                       message, position, backtrace_section(frames, hooks->backtrace_variable));
  } else {
    text = fmt::format("internal failure at {}:\n{}\n", position, message);
  }
  os::print_standard_error(text);
  // Destructors of a process whose invariants are broken are not worth running.
  std::_Exit(kInternalFailureExitCode);
}

[[noreturn]] void on_terminate() {
  std::string message = "terminated without an active exception";
  if (const std::exception_ptr current = std::current_exception()) {
    try {
      std::rethrow_exception(current);
    } catch (const std::exception& error) {
      message = fmt::format("uncaught exception: {}", error.what());
    } catch (...) {
      message = "uncaught exception of an unknown type";
    }
  }
  report_failure_and_exit(message, "<unknown>");
}

}  // namespace

Expected<void, Report> install_report_hooks(std::string_view backtrace_variable) {
  std::optional<ReportHooks>& hooks = hooks_slot();
  if (hooks)
    return Unexpected{Report("the report hooks are already installed")};
  const std::string variable(backtrace_variable);
  hooks = ReportHooks{variable, backtraces_requested(os::environment_variable(variable))};
  std::set_terminate(on_terminate);
  return {};
}

const ReportHooks* installed_report_hooks() {
  const std::optional<ReportHooks>& hooks = hooks_slot();
  return hooks ? &*hooks : nullptr;
}

void panic(std::string_view message, std::source_location location) {
  report_failure_and_exit(message, position_text(location));
}

}  // namespace platform::log

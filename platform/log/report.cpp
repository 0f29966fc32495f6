#include "platform/log/report.hpp"

#include <fmt/format.h>

#include "platform/log/backtrace.hpp"
#include "platform/log/report_hooks.hpp"
#include "platform/log/source_path.hpp"
#include "platform/os/stack_trace.hpp"
#include "platform/os/standard_error.hpp"

namespace platform::log {
namespace {

// Continuation lines of a multi-line message line up under its first line.
std::string indent_continuation(std::string_view message, std::size_t indent) {
  std::string text;
  for (const char c : message) {
    text += c;
    if (c == '\n')
      text.append(indent, ' ');
  }
  return text;
}

std::string numbered_line(std::size_t index, std::string_view message) {
  return fmt::format("{:>4}: {}", index, indent_continuation(message, 6));
}

}  // namespace

Report::Report(std::string message, std::source_location location)
    : chain_{std::move(message)}, location_(location), layout_(ReportLayout::Plain) {
  if (const ReportHooks* hooks = installed_report_hooks()) {
    layout_ = ReportLayout::Numbered;
    if (hooks->capture_backtraces)
      backtrace_ = os::capture_stack_frames();
  }
}

Report Report::wrap(std::string message) && {
  chain_.insert(chain_.begin(), std::move(message));
  return std::move(*this);
}

std::string Report::layout(ReportLayout layout) const {
  std::string text;
  if (layout == ReportLayout::Numbered) {
    for (std::size_t i = 0; i < chain_.size(); ++i)
      text += "\n" + numbered_line(i, chain_[i]);
    text += "\n\nLocation:\n   " + position_text(location_);
    const ReportHooks* hooks = installed_report_hooks();
    text += "\n\n" + backtrace_section(backtrace_, hooks ? hooks->backtrace_variable : "");
    return text;
  }
  text = chain_.front();
  if (chain_.size() == 2) {
    text += "\n\nCaused by:\n    " + indent_continuation(chain_[1], 4);
  } else if (chain_.size() > 2) {
    text += "\n\nCaused by:";
    for (std::size_t i = 1; i < chain_.size(); ++i)
      text += "\n" + numbered_line(i - 1, chain_[i]);
  }
  text += "\n\nLocation:\n    " + position_text(location_);
  return text;
}

std::string position_text(const std::source_location& location) {
  return fmt::format("{}:{}:{}", source_path(location.file_name()), location.line(),
                     location.column());
}

void print_error_report(const Report& report) {
  os::print_standard_error("Error: " + report.layout() + "\n");
}

}  // namespace platform::log

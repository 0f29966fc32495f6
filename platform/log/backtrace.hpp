#pragma once

// Call stacks for error reports and internal failures (captured by os::capture_stack_frames).

#include <string>
#include <string_view>
#include <vector>

namespace platform::log {

// The closing section of a report: the frames when some were captured, else a note naming the
// environment variable that turns capturing on.
std::string backtrace_section(const std::vector<std::string>& frames,
                              std::string_view backtrace_variable);

}  // namespace platform::log

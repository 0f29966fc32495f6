#pragma once

// The text of a log event on a terminal or in a file.

#include <string>
#include <string_view>

#include "platform/log/event.hpp"

namespace platform::log {

enum class LineFormat {
  // "12:00:01  WARN target: message name=value"
  OneLine,
  // The event line, then its source position and thread, then an empty line.
  MultiLine,
};

struct LineStyle {
  LineFormat format = LineFormat::OneLine;
  bool colour = true;
};

// The whole text of one event, ending with a line end.
std::string format_line(const Event& event, const LineStyle& style, std::string_view time,
                        std::string_view thread_name);

}  // namespace platform::log

#include "platform/log/line_format.hpp"

#include <fmt/format.h>

#include "platform/log/source_path.hpp"

namespace platform::log {
namespace {

constexpr std::string_view kDim = "\x1b[2m";
constexpr std::string_view kItalic = "\x1b[3m";
constexpr std::string_view kBold = "\x1b[1m";
constexpr std::string_view kReset = "\x1b[0m";

std::string_view level_colour(Level level) {
  switch (level) {
    case Level::Error:
      return "\x1b[31m";
    case Level::Warn:
      return "\x1b[33m";
    case Level::Info:
      return "\x1b[32m";
    case Level::Debug:
      return "\x1b[34m";
    case Level::Trace:
      return "\x1b[35m";
  }
  return "";
}

class Painter {
 public:
  explicit Painter(bool colour) : colour_(colour) {}
  std::string operator()(std::string_view sequence, std::string_view text) const {
    if (!colour_)
      return std::string(text);
    return fmt::format("{}{}{}", sequence, text, kReset);
  }

 private:
  bool colour_;
};

std::string level_column(Level level) {
  return fmt::format("{:>5}", level_name(level));
}

std::string one_line(const Event& event, const Painter& paint, std::string_view time) {
  std::string text = fmt::format("{} {} {} {}", paint(kDim, time),
                                 paint(level_colour(event.level), level_column(event.level)),
                                 paint(kDim, event.target + ":"), event.message);
  for (const Field& field : event.fields) {
    text += fmt::format(" {}={}", paint(kItalic, field.name), field.value);
  }
  return text + "\n";
}

std::string multi_line(const Event& event, const Painter& paint, std::string_view time,
                       std::string_view thread_name) {
  std::string text = fmt::format("  {} {} {}: {}", paint(kDim, time),
                                 paint(level_colour(event.level), level_column(event.level)),
                                 paint(kBold, event.target), event.message);
  for (const Field& field : event.fields) {
    text += fmt::format(", {}: {}", paint(kItalic, field.name), field.value);
  }
  text += fmt::format("\n    {} {}:{} {} {}\n\n", paint(kDim, "at"),
                      source_path(event.location.file_name()), event.location.line(),
                      paint(kDim, "on"), thread_name);
  return text;
}

}  // namespace

std::string format_line(const Event& event, const LineStyle& style, std::string_view time,
                        std::string_view thread_name) {
  const Painter paint(style.colour);
  if (style.format == LineFormat::OneLine)
    return one_line(event, paint, time);
  return multi_line(event, paint, time, thread_name);
}

}  // namespace platform::log

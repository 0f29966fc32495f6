#include "platform/log/event.hpp"

namespace platform::log {
namespace {

// The sink is set at start-up, before any other thread runs, and by tests. Events may come from
// other threads (a termination request's notice logs from the thread that takes it), so a sink
// records them safely across threads.
std::shared_ptr<Sink>& current_sink() {
  static std::shared_ptr<Sink> sink;
  return sink;
}

}  // namespace

std::string_view level_name(Level level) {
  switch (level) {
    case Level::Error:
      return "ERROR";
    case Level::Warn:
      return "WARN";
    case Level::Info:
      return "INFO";
    case Level::Debug:
      return "DEBUG";
    case Level::Trace:
      return "TRACE";
  }
  return "TRACE";
}

std::shared_ptr<Sink> set_sink(std::shared_ptr<Sink> sink) {
  std::swap(current_sink(), sink);
  return sink;
}

bool enabled(Level level, std::string_view target) {
  const auto& sink = current_sink();
  return sink && sink->enabled(level, target);
}

void emit(Event event) {
  if (const auto& sink = current_sink())
    sink->record(event);
}

}  // namespace platform::log

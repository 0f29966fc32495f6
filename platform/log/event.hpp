#pragma once

// Leveled log events. Code emits events with a target (its module path) and a message; one
// process-wide sink decides which events it wants and writes or keeps them.

#include <fmt/format.h>
#include <memory>
#include <mutex>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

namespace platform::log {

// Ordered from the most to the least severe.
enum class Level { Error = 1, Warn, Info, Debug, Trace };

std::string_view level_name(Level level);  // "ERROR", "WARN", ...

struct Field {
  std::string name;
  std::string value;
};

struct Event {
  Level level;
  std::string target;
  // The text of the event's `message` field.
  std::string message;
  // Further fields, in the order given.
  std::vector<Field> fields;
  std::source_location location;
};

// Takes the events that pass; record() may be called from any thread.
class Sink {
 public:
  virtual ~Sink() = default;
  virtual bool enabled(Level level, std::string_view target) const = 0;
  virtual void record(const Event& event) = 0;
};

// Installs the process-wide sink; returns the previous one. Without a sink nothing is emitted.
std::shared_ptr<Sink> set_sink(std::shared_ptr<Sink> sink);

bool enabled(Level level, std::string_view target);
void emit(Event event);

// A sink that keeps every event, for tests. Events may be recorded from any thread while a test
// reads them; events() returns a copy of those kept so far.
class CaptureSink : public Sink {
 public:
  bool enabled(Level, std::string_view) const override { return true; }
  void record(const Event& event) override {
    const std::lock_guard lock(mutex_);
    events_.push_back(event);
  }
  std::vector<Event> events() const {
    const std::lock_guard lock(mutex_);
    return events_;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<Event> events_;
};

// Installs a sink for the lifetime of the guard and restores the previous one afterwards.
class ScopedSink {
 public:
  explicit ScopedSink(std::shared_ptr<Sink> sink) : previous_(set_sink(std::move(sink))) {}
  ~ScopedSink() { set_sink(std::move(previous_)); }
  ScopedSink(const ScopedSink&) = delete;
  ScopedSink& operator=(const ScopedSink&) = delete;

 private:
  std::shared_ptr<Sink> previous_;
};

}  // namespace platform::log

// Emits an event whose message is formatted with fmt, only when the sink wants it; the
// arguments are not evaluated otherwise.
#define KELVO_LOG(level, target, ...)                                                 \
  do {                                                                                \
    if (::platform::log::enabled((level), (target))) {                                \
      ::platform::log::emit(::platform::log::Event{(level),                           \
                                                   std::string(target),               \
                                                   ::fmt::format(__VA_ARGS__),        \
                                                   {},                                \
                                                   std::source_location::current()}); \
    }                                                                                 \
  } while (false)

#define KELVO_ERROR(target, ...) KELVO_LOG(::platform::log::Level::Error, target, __VA_ARGS__)
#define KELVO_WARN(target, ...) KELVO_LOG(::platform::log::Level::Warn, target, __VA_ARGS__)
#define KELVO_INFO(target, ...) KELVO_LOG(::platform::log::Level::Info, target, __VA_ARGS__)
#define KELVO_DEBUG(target, ...) KELVO_LOG(::platform::log::Level::Debug, target, __VA_ARGS__)
#define KELVO_TRACE(target, ...) KELVO_LOG(::platform::log::Level::Trace, target, __VA_ARGS__)

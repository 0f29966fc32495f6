#pragma once

// A sink that writes the events its filter lets through on standard error, one event per write.

#include <functional>
#include <mutex>
#include <string>

#include "platform/log/event.hpp"
#include "platform/log/filter.hpp"
#include "platform/log/line_format.hpp"

namespace platform::log {

// The local time of day as "%H:%M:%S".
std::string local_time_of_day();

// "main" for the process's first thread, else the thread's own name.
std::string current_thread_name();

class WriterSink : public Sink {
 public:
  using Clock = std::function<std::string()>;

  WriterSink(Filter filter, LineStyle style, Clock clock = local_time_of_day)
      : filter_(std::move(filter)), style_(style), clock_(std::move(clock)) {}

  bool enabled(Level level, std::string_view target) const override {
    return filter_.enabled(level, target);
  }
  void record(const Event& event) override;

 private:
  Filter filter_;
  LineStyle style_;
  Clock clock_;
  std::mutex write_lock_;
};

}  // namespace platform::log

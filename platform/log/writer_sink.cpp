#include "platform/log/writer_sink.hpp"

#include <fmt/format.h>
#include <thread>

#include "platform/os/standard_error.hpp"
#include "platform/os/thread_name.hpp"
#include "platform/time/date_time.hpp"

namespace platform::log {
namespace {

// Static initialisation runs on the process's first thread.
const std::thread::id kMainThread = std::this_thread::get_id();

}  // namespace

std::string local_time_of_day() {
  const time::LocalFields now = time::DateTime::now().local_fields();
  return fmt::format("{:02}:{:02}:{:02}", now.hour, now.minute, now.second);
}

std::string current_thread_name() {
  if (std::this_thread::get_id() == kMainThread)
    return "main";
  std::string name = os::thread_name();
  return name.empty() ? "<unnamed>" : name;
}

void WriterSink::record(const Event& event) {
  if (!filter_.enabled(event.level, event.target))
    return;
  const std::string text = format_line(event, style_, clock_(), current_thread_name());
  // One write per event keeps lines of different threads apart.
  const std::lock_guard lock(write_lock_);
  os::print_standard_error(text);
}

}  // namespace platform::log

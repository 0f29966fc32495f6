#include "platform/log/writer_sink.hpp"

#include <ctime>
#include <pthread.h>
#include <sys/types.h>
#include <unistd.h>

namespace platform::log {

std::string local_time_of_day() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  char text[16];
  if (localtime_r(&now, &local) == nullptr ||
      std::strftime(text, sizeof text, "%H:%M:%S", &local) == 0) {
    return "<unknown time>";
  }
  return text;
}

std::string current_thread_name() {
  if (::gettid() == ::getpid())
    return "main";
  char name[64] = {};
  if (pthread_getname_np(pthread_self(), name, sizeof name) != 0 || name[0] == '\0') {
    return "<unnamed>";
  }
  return name;
}

void WriterSink::record(const Event& event) {
  if (!filter_.enabled(event.level, event.target))
    return;
  const std::string text = format_line(event, style_, clock_(), current_thread_name());
  // One write per event keeps lines of different threads apart.
  const std::lock_guard lock(write_lock_);
  std::fwrite(text.data(), 1, text.size(), out_);
  std::fflush(out_);
}

}  // namespace platform::log

#include "platform/log/event.hpp"

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace platform::log {
namespace {

// Threads log at once while the test reads what is kept: every event is kept, each thread's in
// the order it logged them, and a read never sees fewer events than the one before it.
TEST(LogCaptureSink, KeepsTheEventsOfThreadsThatLogAtOnce) {
  constexpr int kThreads = 8;
  constexpr int kEventsPerThread = 1000;
  const auto sink = std::make_shared<CaptureSink>();
  const ScopedSink scoped(sink);

  std::atomic<int> running = kThreads;
  std::vector<std::thread> threads;
  for (int thread = 0; thread < kThreads; ++thread) {
    threads.emplace_back([thread, &running] {
      for (int event = 0; event < kEventsPerThread; ++event)
        KELVO_INFO(std::to_string(thread), "{}", event);
      --running;
    });
  }
  std::size_t seen = 0;
  while (running > 0) {
    const std::size_t kept = sink->events().size();
    EXPECT_GE(kept, seen);
    seen = kept;
  }
  for (std::thread& thread : threads)
    thread.join();

  const std::vector<Event> events = sink->events();
  ASSERT_EQ(events.size(), std::size_t{kThreads} * kEventsPerThread);
  std::vector<int> next_of_thread(kThreads, 0);
  for (const Event& event : events) {
    int& next = next_of_thread.at(std::stoul(event.target));
    ASSERT_EQ(event.message, std::to_string(next));
    ++next;
  }
}

}  // namespace
}  // namespace platform::log

#include "kelvo/src/client/commands/status/query/task_times.hpp"

namespace kelvo {
namespace {

using kelvo_lib::TaskStatus;
using platform::time::DateTime;

template <typename Status>
const Status* status_as(const kelvo_lib::Task& task) {
  return std::get_if<Status>(&task.status.kind);
}

}  // namespace

std::optional<DateTime> start_time(const kelvo_lib::Task& task) {
  if (const auto* running = status_as<TaskStatus::Running>(task))
    return running->start;
  if (const auto* paused = status_as<TaskStatus::Paused>(task))
    return paused->start;
  if (const auto* done = status_as<TaskStatus::Done>(task))
    return done->start;
  return std::nullopt;
}

std::optional<DateTime> end_time(const kelvo_lib::Task& task) {
  if (const auto* done = status_as<TaskStatus::Done>(task))
    return done->end;
  return std::nullopt;
}

std::optional<DateTime> stashed_enqueue_at(const kelvo_lib::Task& task) {
  if (const auto* stashed = status_as<TaskStatus::Stashed>(task))
    return stashed->enqueue_at;
  return std::nullopt;
}

std::optional<DateTime> enqueue_time(const kelvo_lib::Task& task) {
  if (const auto* queued = status_as<TaskStatus::Queued>(task))
    return queued->enqueued_at;
  if (const auto* running = status_as<TaskStatus::Running>(task))
    return running->enqueued_at;
  if (const auto* paused = status_as<TaskStatus::Paused>(task))
    return paused->enqueued_at;
  if (const auto* done = status_as<TaskStatus::Done>(task))
    return done->enqueued_at;
  return stashed_enqueue_at(task);
}

}  // namespace kelvo

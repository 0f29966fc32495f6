#include "kelvo/src/client/commands/wait.hpp"

#include <algorithm>
#include <asio/steady_timer.hpp>
#include <asio/this_coro.hpp>
#include <asio/use_awaitable.hpp>
#include <fmt/format.h>
#include <map>
#include <set>
#include <utility>

#include "kelvo/src/client/commands/fetch.hpp"
#include "kelvo/src/client/commands/output_result.hpp"
#include "kelvo/src/client/commands/selection.hpp"
#include "kelvo/src/client/commands/wait_lines.hpp"
#include "kelvo/src/client/commands/wait_target.hpp"
#include "platform/os/standard_error.hpp"

namespace kelvo {
namespace {

using kelvo_lib::Task;
using kelvo_lib::TaskStatus;

// Where the wait stands after a poll.
enum class Progress {
  Watching,
  Reached,  // nothing is left to watch
  Failed,   // a task ended without success while success is awaited
};

// What one invocation remembers between polls.
class Watch {
 public:
  Watch(WaitStatus target, bool quiet, const OutputStyle& style)
      : target_(target), quiet_(quiet), style_(style) {}

  // Takes in one poll's selected tasks (ascending ids).
  Progress observe(const std::vector<Task>& tasks) {
    for (const Task& task : tasks)
      announce(task);
    first_poll_ = false;
    if (!settle(tasks))
      return Progress::Failed;
    return watched_.empty() ? Progress::Reached : Progress::Watching;
  }

 private:
  void announce(const Task& task) {
    if (auto found = watched_.find(task.id); found != watched_.end()) {
      if (found->second == task.status)
        return;
      TaskStatus previous = std::exchange(found->second, task.status);
      if (!quiet_)
        log_status_change(std::move(previous), task, style_);
    } else if (!finished_.contains(task.id)) {
      watched_.emplace(task.id, task.status);
      if (!quiet_)
        log_new_task(task, style_, first_poll_);
    }
  }

  // Drops tasks that are gone or done with; false at a failure when success is awaited, which
  // ends the wait at once.
  bool settle(const std::vector<Task>& tasks) {
    for (auto entry = watched_.begin(); entry != watched_.end();) {
      const auto task = std::lower_bound(
          tasks.begin(), tasks.end(), entry->first,
          [](const Task& candidate, std::uint64_t id) { return candidate.id < id; });
      if (task == tasks.end() || task->id != entry->first) {
        entry = watched_.erase(entry);
      } else if (has_reached(target_, task->status)) {
        finished_.insert(entry->first);
        entry = watched_.erase(entry);
      } else if (target_ == WaitStatus::Success && is_done_without_success(task->status)) {
        return false;
      } else {
        ++entry;
      }
    }
    return true;
  }

  WaitStatus target_;
  bool quiet_;
  const OutputStyle& style_;
  std::map<std::uint64_t, TaskStatus> watched_;
  std::set<std::uint64_t> finished_;
  bool first_poll_ = true;
};

}  // namespace

asio::awaitable<CommandResult> wait_for_tasks(kelvo_lib::Client& client, const OutputStyle& style,
                                              std::vector<std::uint64_t> task_ids,
                                              std::optional<std::string> group, bool all,
                                              bool quiet, std::optional<WaitStatus> status) {
  const auto selection = selection_from_flags(all, std::move(group), std::move(task_ids));
  Watch watch(status.value_or(WaitStatus::Done), quiet, style);
  asio::steady_timer timer(co_await asio::this_coro::executor);
  while (true) {
    auto state = co_await fetch_state(client);
    if (!state)
      co_return platform::Unexpected{std::move(state).error()};
    const std::vector<Task> tasks = select_tasks(*state, selection);
    if (tasks.empty()) {
      platform::os::print_standard_error(
          fmt::format("No tasks found for selection {}\n", platform::debug::to_debug(selection)));
      co_return CommandResult{};
    }
    const Progress progress = watch.observe(tasks);
    if (progress == Progress::Failed)
      co_return ExitCode{1};
    // The lines of a poll are seen before the pause, not when the command ends; output that
    // cannot be written ends the wait.
    if (auto output = standard_output_result(); !output)
      co_return platform::Unexpected{std::move(output).error()};
    if (progress == Progress::Reached)
      co_return CommandResult{};
    timer.expires_after(poll_interval());
    co_await timer.async_wait(asio::use_awaitable);
  }
}

}  // namespace kelvo

#include "kelvo/src/client/commands/restart_selection.hpp"

#include <fmt/format.h>

namespace kelvo {
namespace {

using kelvo_lib::State;
using kelvo_lib::TaskResult;
using kelvo_lib::TaskStatus;

const TaskStatus::Done* done_status(const State& state, std::uint64_t id) {
  const auto found = state.tasks.find(id);
  if (found == state.tasks.end())
    return nullptr;
  return std::get_if<TaskStatus::Done>(&found->second.status.kind);
}

std::vector<std::uint64_t> all_ids(const State& state) {
  std::vector<std::uint64_t> ids;
  ids.reserve(state.tasks.size());
  for (const auto& [id, task] : state.tasks)
    ids.push_back(id);
  return ids;
}

std::vector<std::uint64_t> group_ids(const State& state, const std::string& group) {
  std::vector<std::uint64_t> ids;
  if (!state.groups.contains(group))
    return ids;
  for (const auto& [id, task] : state.tasks) {
    if (task.group == group)
      ids.push_back(id);
  }
  return ids;
}

// The finished tasks that did not end in success.
std::vector<std::uint64_t> failed_only(const State& state, const RestartCandidates& candidates) {
  std::vector<std::uint64_t> failed;
  for (const std::uint64_t id : candidates.finished_ids) {
    if (!std::holds_alternative<TaskResult::Success>(done_status(state, id)->result.kind)) {
      failed.push_back(id);
    }
  }
  return failed;
}

}  // namespace

RestartCandidates split_by_finished(const State& state, const std::vector<std::uint64_t>& ids) {
  RestartCandidates candidates;
  for (const std::uint64_t id : ids) {
    (done_status(state, id) ? candidates.finished_ids : candidates.other_ids).push_back(id);
  }
  return candidates;
}

RestartCandidates collect_restart_candidates(const State& state,
                                             const std::optional<std::vector<std::uint64_t>>& ids) {
  return split_by_finished(state, ids ? *ids : all_ids(state));
}

Reported<RestartSelection> select_restart(const State& state,
                                          const std::vector<std::uint64_t>& task_ids,
                                          bool all_failed,
                                          const std::optional<std::string>& failed_in_group) {
  if (failed_in_group) {
    return RestartSelection{
        failed_only(state, split_by_finished(state, group_ids(state, *failed_in_group))), {}};
  }
  if (all_failed) {
    return RestartSelection{failed_only(state, collect_restart_candidates(state, std::nullopt)),
                            {}};
  }
  if (task_ids.empty()) {
    return platform::Unexpected{Report("Please provide the ids of the tasks you want to restart.")};
  }
  RestartCandidates candidates = collect_restart_candidates(state, task_ids);
  return RestartSelection{std::move(candidates.finished_ids), std::move(candidates.other_ids)};
}

RestartSet restart_set(const State& state, const std::vector<std::uint64_t>& ids) {
  RestartSet tasks;
  for (const std::uint64_t id : ids)
    tasks.try_emplace(id, state.tasks.at(id));
  return tasks;
}

std::vector<kelvo_lib::EditableTask> editable_tasks(const RestartSet& tasks) {
  std::vector<kelvo_lib::EditableTask> editable;
  editable.reserve(tasks.size());
  for (const auto& [id, task] : tasks)
    editable.push_back(kelvo_lib::editable_task_from_task(task));
  return editable;
}

Reported<void> apply_edits(RestartSet& tasks, std::vector<kelvo_lib::EditableTask> edited) {
  for (kelvo_lib::EditableTask& record : edited) {
    const auto found = tasks.find(record.id);
    if (found == tasks.end()) {
      return platform::Unexpected{
          Report(fmt::format("Found unexpected task id during editing: {}", record.id))};
    }
    kelvo_lib::apply_editable_task(std::move(record), found->second);
  }
  return {};
}

}  // namespace kelvo

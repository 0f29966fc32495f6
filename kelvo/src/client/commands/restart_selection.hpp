#pragma once

// Which finished tasks a restart picks from the daemon's state, and the edits written into them.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "kelvo/src/client/commands/command_result.hpp"
#include "kelvo_lib/src/task/editable_task.hpp"
#include "kelvo_lib/src/task/state.hpp"
#include "kelvo_lib/src/task/task.hpp"

namespace kelvo {

// Both in the order in which the ids were examined, repeats kept.
struct RestartCandidates {
  std::vector<std::uint64_t> finished_ids;
  std::vector<std::uint64_t> other_ids;
};

// An id is finished when the state holds its task and the task is done, whatever its result.
RestartCandidates split_by_finished(const kelvo_lib::State& state,
                                    const std::vector<std::uint64_t>& ids);

// Without ids, every task of the state in ascending id order.
RestartCandidates collect_restart_candidates(const kelvo_lib::State& state,
                                             const std::optional<std::vector<std::uint64_t>>& ids);

struct RestartSelection {
  std::vector<std::uint64_t> restart_ids;
  std::vector<std::uint64_t> refused_ids;
};

// The failed tasks of a group or of the whole state (given ids are then ignored), else the
// finished tasks among the given ids. Fails when there is nothing to choose from.
Reported<RestartSelection> select_restart(const kelvo_lib::State& state,
                                          const std::vector<std::uint64_t>& task_ids,
                                          bool all_failed,
                                          const std::optional<std::string>& failed_in_group);

// Copies of the tasks to restart, each id once.
using RestartSet = std::map<std::uint64_t, kelvo_lib::Task>;
RestartSet restart_set(const kelvo_lib::State& state, const std::vector<std::uint64_t>& ids);

// The tasks of the set, as the editor is to show them, in ascending id order.
std::vector<kelvo_lib::EditableTask> editable_tasks(const RestartSet& tasks);

// Writes each edited record into its task, a later record of one id winning. A record whose id
// is not in the set fails the whole restart.
Reported<void> apply_edits(RestartSet& tasks, std::vector<kelvo_lib::EditableTask> edited);

}  // namespace kelvo

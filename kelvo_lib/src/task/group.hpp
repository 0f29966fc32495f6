#pragma once

// A named queue of tasks with its own parallelism.

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/debug/formatter.hpp"

namespace kelvo_lib {

enum class GroupStatus { Running, Paused, Reset };

// The statuses' names, in the order of their values: in messages and in debug texts.
inline constexpr std::array<std::string_view, 3> kGroupStatusNames{"Running", "Paused", "Reset"};

// "Running", "Paused" or "Reset".
std::string_view name(GroupStatus status);

struct Group {
  GroupStatus status = GroupStatus::Running;
  // How many of the group's tasks may run at once; 0 means no limit.
  std::uint64_t parallel_tasks = 1;
  friend bool operator==(const Group&, const Group&) = default;
};

void debug_fmt(platform::debug::Formatter& f, GroupStatus status);
// Group { status: Running, parallel_tasks: 1 }
void debug_fmt(platform::debug::Formatter& f, const Group& group);

}  // namespace kelvo_lib

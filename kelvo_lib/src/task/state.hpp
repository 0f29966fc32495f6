#pragma once

// Everything the daemon holds: all tasks by id and all groups by name.

#include <cstdint>
#include <map>
#include <string>

#include "platform/debug/formatter.hpp"
#include "task/group.hpp"
#include "task/task.hpp"

namespace kelvo_lib {

struct State {
  std::map<std::uint64_t, Task> tasks;
  // Ordered by the bytes of the names.
  std::map<std::string, Group> groups;

  friend bool operator==(const State&, const State&) = default;
};

// State { tasks: {1: Task { ... }}, groups: {"default": Group { ... }} }
void debug_fmt(platform::debug::Formatter& f, const State& state);

}  // namespace kelvo_lib

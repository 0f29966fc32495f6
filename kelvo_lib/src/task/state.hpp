#pragma once

// Everything the daemon holds: all tasks by id and all groups by name.

#include <cstdint>
#include <map>
#include <string>

#include "kelvo_lib/src/task/group.hpp"
#include "kelvo_lib/src/task/task.hpp"
#include "platform/debug/formatter.hpp"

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

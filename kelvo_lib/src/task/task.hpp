#pragma once

// One task as the daemon reports it.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "kelvo_lib/src/task/envs.hpp"
#include "kelvo_lib/src/task/task_status.hpp"
#include "platform/debug/formatter.hpp"
#include "platform/time/date_time.hpp"

namespace kelvo_lib {

struct Task {
  std::uint64_t id = 0;
  platform::time::DateTime created_at;
  // The command as the user gave it, and as it runs (with aliases expanded).
  std::string original_command;
  std::string command;
  // The working directory.
  std::filesystem::path path;
  Envs envs;
  std::string group;
  // Tasks that must succeed before this one starts.
  std::vector<std::uint64_t> dependencies;
  // Higher runs sooner.
  std::int32_t priority = 0;
  std::optional<std::string> label;
  TaskStatus status;

  friend bool operator==(const Task&, const Task&) = default;
};

// Task { id: 1, original_command: "...", ..., envs: "hidden", ..., status: ..., priority: 0 };
// the environment is never shown and created_at is left out.
void debug_fmt(platform::debug::Formatter& f, const Task& task);

}  // namespace kelvo_lib

#pragma once

// The payload records of requests. Field order is the order on the wire.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "kelvo_lib/src/message/request_actions.hpp"
#include "kelvo_lib/src/message/task_selection.hpp"
#include "platform/debug/formatter.hpp"
#include "platform/time/date_time.hpp"

namespace kelvo_lib {

struct AddRequest {
  std::string command;
  std::filesystem::path path;
  std::unordered_map<std::string, std::string> envs;
  bool start_immediately = false;
  bool stashed = false;
  std::string group;
  std::optional<platform::time::DateTime> enqueue_at;
  std::vector<std::uint64_t> dependencies;
  std::optional<std::int32_t> priority;
  std::optional<std::string> label;
  friend bool operator==(const AddRequest&, const AddRequest&) = default;
};

struct SwitchRequest {
  std::uint64_t task_id_1 = 0;
  std::uint64_t task_id_2 = 0;
  friend bool operator==(const SwitchRequest&, const SwitchRequest&) = default;
};

struct StashRequest {
  TaskSelection tasks;
  std::optional<platform::time::DateTime> enqueue_at;
  friend bool operator==(const StashRequest&, const StashRequest&) = default;
};

struct EnqueueRequest {
  TaskSelection tasks;
  std::optional<platform::time::DateTime> enqueue_at;
  friend bool operator==(const EnqueueRequest&, const EnqueueRequest&) = default;
};

struct StartRequest {
  TaskSelection tasks;
  friend bool operator==(const StartRequest&, const StartRequest&) = default;
};

// One task restarted in place, with its values as they are to be afterwards.
struct TaskToRestart {
  std::uint64_t task_id = 0;
  std::string original_command;
  std::filesystem::path path;
  std::optional<std::string> label;
  std::int32_t priority = 0;
  friend bool operator==(const TaskToRestart&, const TaskToRestart&) = default;
};

struct RestartRequest {
  std::vector<TaskToRestart> tasks;
  bool start_immediately = false;
  bool stashed = false;
  friend bool operator==(const RestartRequest&, const RestartRequest&) = default;
};

struct PauseRequest {
  TaskSelection tasks;
  bool wait = false;
  friend bool operator==(const PauseRequest&, const PauseRequest&) = default;
};

struct KillRequest {
  TaskSelection tasks;
  std::optional<Signal> signal;
  friend bool operator==(const KillRequest&, const KillRequest&) = default;
};

struct SendRequest {
  std::uint64_t task_id = 0;
  std::string input;
  friend bool operator==(const SendRequest&, const SendRequest&) = default;
};

struct ParallelRequest {
  std::uint64_t parallel_tasks = 0;
  std::string group;
  friend bool operator==(const ParallelRequest&, const ParallelRequest&) = default;
};

struct LogRequest {
  TaskSelection tasks;
  // Whether the daemon is to send the tasks' output.
  bool send_logs = false;
  std::optional<std::uint64_t> lines;
  friend bool operator==(const LogRequest&, const LogRequest&) = default;
};

struct StreamRequest {
  TaskSelection tasks;
  std::optional<std::uint64_t> lines;
  friend bool operator==(const StreamRequest&, const StreamRequest&) = default;
};

struct ResetRequest {
  ResetScope target;
  friend bool operator==(const ResetRequest&, const ResetRequest&) = default;
};

struct CleanRequest {
  bool successful_only = false;
  std::optional<std::string> group;
  friend bool operator==(const CleanRequest&, const CleanRequest&) = default;
};

// Named "Task", without the priority, and with the environment shown as "hidden".
void debug_fmt(platform::debug::Formatter& f, const AddRequest& request);
void debug_fmt(platform::debug::Formatter& f, const SwitchRequest& request);
void debug_fmt(platform::debug::Formatter& f, const StashRequest& request);
void debug_fmt(platform::debug::Formatter& f, const EnqueueRequest& request);
void debug_fmt(platform::debug::Formatter& f, const StartRequest& request);
void debug_fmt(platform::debug::Formatter& f, const TaskToRestart& task);
void debug_fmt(platform::debug::Formatter& f, const RestartRequest& request);
void debug_fmt(platform::debug::Formatter& f, const PauseRequest& request);
void debug_fmt(platform::debug::Formatter& f, const KillRequest& request);
void debug_fmt(platform::debug::Formatter& f, const SendRequest& request);
void debug_fmt(platform::debug::Formatter& f, const ParallelRequest& request);
void debug_fmt(platform::debug::Formatter& f, const LogRequest& request);
void debug_fmt(platform::debug::Formatter& f, const StreamRequest& request);
void debug_fmt(platform::debug::Formatter& f, const ResetRequest& request);
void debug_fmt(platform::debug::Formatter& f, const CleanRequest& request);

}  // namespace kelvo_lib

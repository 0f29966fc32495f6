#pragma once

// A message from the daemon to the client, with its payload records.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "kelvo_lib/src/task/editable_task.hpp"
#include "kelvo_lib/src/task/state.hpp"
#include "platform/debug/formatter.hpp"
#include "platform/time/date_time.hpp"

namespace kelvo_lib {

// The answer to an Add request.
struct AddedTaskResponse {
  std::uint64_t task_id = 0;
  // When the daemon will enqueue a stashed task.
  std::optional<platform::time::DateTime> enqueue_at;
  bool group_is_paused = false;
  friend bool operator==(const AddedTaskResponse&, const AddedTaskResponse&) = default;
};

// One task of a Log answer.
struct TaskLogResponse {
  Task task;
  bool output_complete = false;
  // The output as sent: compressed in the Snappy frame format.
  std::optional<std::vector<std::uint8_t>> output;
  friend bool operator==(const TaskLogResponse&, const TaskLogResponse&) = default;
};

struct GroupResponse {
  std::map<std::string, Group> groups;
  friend bool operator==(const GroupResponse&, const GroupResponse&) = default;
};

// One piece of streamed output per task.
struct StreamResponse {
  std::map<std::uint64_t, std::string> logs;
  friend bool operator==(const StreamResponse&, const StreamResponse&) = default;
};

struct Response {
  // The variants whose payload is no record of its own.
  struct Edit {
    std::vector<EditableTask> tasks;
    friend bool operator==(const Edit&, const Edit&) = default;
  };
  struct Log {
    std::map<std::uint64_t, TaskLogResponse> tasks;
    friend bool operator==(const Log&, const Log&) = default;
  };
  struct Success {
    std::string text;
    friend bool operator==(const Success&, const Success&) = default;
  };
  struct Failure {
    std::string text;
    friend bool operator==(const Failure&, const Failure&) = default;
  };
  struct Close {
    friend bool operator==(const Close&, const Close&) = default;
  };

  // One alternative per name in kNames, in its order; Status carries a State.
  using Kind = std::variant<AddedTaskResponse, Edit, State, Log, GroupResponse, StreamResponse,
                            Success, Failure, Close>;

  // The variants' names in messages.
  static constexpr std::array<std::string_view, std::variant_size_v<Kind>> kNames{
      "AddedTask", "Edit", "Status", "Log", "Group", "Stream", "Success", "Failure", "Close"};

  Kind kind;

  // "AddedTask", "Edit", "Status", ...
  std::string_view name() const;

  friend bool operator==(const Response&, const Response&) = default;
};

void debug_fmt(platform::debug::Formatter& f, const AddedTaskResponse& response);
// The output never shows: output: "hidden".
void debug_fmt(platform::debug::Formatter& f, const TaskLogResponse& response);
void debug_fmt(platform::debug::Formatter& f, const GroupResponse& response);
void debug_fmt(platform::debug::Formatter& f, const StreamResponse& response);

// The payloads of the variants above, without the variant's name.
void debug_fmt(platform::debug::Formatter& f, const Response::Edit& payload);
void debug_fmt(platform::debug::Formatter& f, const Response::Log& payload);
void debug_fmt(platform::debug::Formatter& f, const Response::Success& payload);
void debug_fmt(platform::debug::Formatter& f, const Response::Failure& payload);

// Close, Success("done"), Status(State { ... }), ...
void debug_fmt(platform::debug::Formatter& f, const Response& response);

}  // namespace kelvo_lib

#pragma once

// Where a task stands.

#include <array>
#include <optional>
#include <string_view>
#include <variant>

#include "kelvo_lib/src/task/box.hpp"
#include "kelvo_lib/src/task/name_formatter.hpp"
#include "kelvo_lib/src/task/task_result.hpp"
#include "platform/debug/formatter.hpp"
#include "platform/time/date_time.hpp"

namespace kelvo_lib {

struct TaskStatus {
  using DateTime = platform::time::DateTime;

  struct Locked {
    Box<TaskStatus> previous_status;
    friend bool operator==(const Locked&, const Locked&) = default;
  };
  struct Stashed {
    std::optional<DateTime> enqueue_at;
    friend bool operator==(const Stashed&, const Stashed&) = default;
  };
  struct Queued {
    DateTime enqueued_at;
    friend bool operator==(const Queued&, const Queued&) = default;
  };
  struct Running {
    DateTime enqueued_at;
    DateTime start;
    friend bool operator==(const Running&, const Running&) = default;
  };
  struct Paused {
    DateTime enqueued_at;
    DateTime start;
    friend bool operator==(const Paused&, const Paused&) = default;
  };
  struct Done {
    DateTime enqueued_at;
    DateTime start;
    DateTime end;
    TaskResult result;
    friend bool operator==(const Done&, const Done&) = default;
  };
  using Kind = std::variant<Locked, Stashed, Queued, Running, Paused, Done>;

  // The variants' names, in the order of Kind: in messages and in debug texts.
  static constexpr std::array<std::string_view, std::variant_size_v<Kind>> kNames{
      "Locked", "Stashed", "Queued", "Running", "Paused", "Done"};

  // A status not yet set is stashed without a time: nothing is scheduled.
  Kind kind = Stashed{};

  // The variant's name alone: "Done", none of its fields.
  std::string_view name() const;

  friend bool operator==(const TaskStatus&, const TaskStatus&) = default;
};

// Running { enqueued_at: ..., start: ... }, Locked { previous_status: Queued { ... } }
void debug_fmt(platform::debug::Formatter& f, const TaskStatus& status);

}  // namespace kelvo_lib

template <>
struct fmt::formatter<kelvo_lib::TaskStatus> : kelvo_lib::NameFormatter<kelvo_lib::TaskStatus> {};

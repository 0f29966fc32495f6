#pragma once

// A message from the client to the daemon.

#include <cstdint>
#include <string_view>
#include <variant>
#include <vector>

#include "kelvo_lib/src/message/request_actions.hpp"
#include "kelvo_lib/src/message/request_payloads.hpp"
#include "kelvo_lib/src/task/editable_task.hpp"
#include "platform/debug/formatter.hpp"

namespace kelvo_lib {

struct Request {
  // The variants whose payload is no record of its own.
  struct Remove {
    std::vector<std::uint64_t> task_ids;
    friend bool operator==(const Remove&, const Remove&) = default;
  };
  struct EditRequest {
    std::vector<std::uint64_t> task_ids;
    friend bool operator==(const EditRequest&, const EditRequest&) = default;
  };
  struct EditRestore {
    std::vector<std::uint64_t> task_ids;
    friend bool operator==(const EditRestore&, const EditRestore&) = default;
  };
  struct EditedTasks {
    std::vector<EditableTask> tasks;
    friend bool operator==(const EditedTasks&, const EditedTasks&) = default;
  };
  struct Status {
    friend bool operator==(const Status&, const Status&) = default;
  };

  // In the order of the variant names: Add, Remove, Switch, ..., Env (EnvChange), Group
  // (GroupAction), ..., DaemonShutdown (ShutdownMode).
  using Kind =
      std::variant<AddRequest, Remove, SwitchRequest, StashRequest, EnqueueRequest, StartRequest,
                   RestartRequest, PauseRequest, KillRequest, SendRequest, EditRequest, EditRestore,
                   EditedTasks, EnvChange, GroupAction, ParallelRequest, Status, LogRequest,
                   StreamRequest, ResetRequest, CleanRequest, ShutdownMode>;

  Kind kind;

  // The variant's name as the wire carries it: "Add", "Env", "DaemonShutdown", ...
  std::string_view name() const;

  friend bool operator==(const Request&, const Request&) = default;
};

// The payloads of the variants above, without the variant's name.
void debug_fmt(platform::debug::Formatter& f, const Request::Remove& payload);
void debug_fmt(platform::debug::Formatter& f, const Request::EditRequest& payload);
void debug_fmt(platform::debug::Formatter& f, const Request::EditRestore& payload);
void debug_fmt(platform::debug::Formatter& f, const Request::EditedTasks& payload);

// Status, Remove([3, 4]), Start(StartRequest { tasks: All }), ...
void debug_fmt(platform::debug::Formatter& f, const Request& request);

}  // namespace kelvo_lib

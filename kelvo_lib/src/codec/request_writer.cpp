#include "kelvo_lib/src/codec/request_writer.hpp"

#include <type_traits>

#include "kelvo_lib/src/cbor/writer.hpp"
#include "kelvo_lib/src/task/path_text.hpp"
#include "platform/time/rfc3339.hpp"

namespace kelvo_lib {
namespace {

using Written = platform::Expected<void, EncodeError>;

// Writes records as maps keyed by their field names, in field order; absent optional values are
// written as null, never left out.
class RequestWriter {
 public:
  explicit RequestWriter(std::vector<std::uint8_t>& out) : cbor_(out) {}

  Written request(const Request& request) {
    if (std::holds_alternative<Request::Status>(request.kind)) {
      cbor_.text(request.name());
      return {};
    }
    cbor_.map_header(1);
    cbor_.text(request.name());
    return std::visit([&](const auto& payload) { return this->payload(payload); }, request.kind);
  }

 private:
  void key(std::string_view name) { cbor_.text(name); }

  template <typename T, typename WriteValue>
  void optional(const std::optional<T>& value, WriteValue write) {
    if (value) {
      write(*value);
    } else {
      cbor_.null();
    }
  }
  void optional_text(const std::optional<std::string>& value) {
    optional(value, [&](const std::string& text) { cbor_.text(text); });
  }
  void optional_unsigned(const std::optional<std::uint64_t>& value) {
    optional(value, [&](std::uint64_t number) { cbor_.unsigned_integer(number); });
  }
  void optional_date_time(const std::optional<platform::time::DateTime>& value) {
    optional(value, [&](const auto& time) { cbor_.text(platform::time::format_rfc3339(time)); });
  }

  void ids(const std::vector<std::uint64_t>& ids) {
    cbor_.array_header(ids.size());
    for (const std::uint64_t id : ids)
      cbor_.unsigned_integer(id);
  }

  Written path(const std::filesystem::path& path) {
    const auto text = path_text(path);
    if (!text)
      return platform::Unexpected{text.error()};
    cbor_.text(*text);
    return {};
  }

  void selection(const TaskSelection& selection) {
    if (std::holds_alternative<TaskSelection::All>(selection.kind)) {
      cbor_.text(selection.name());
      return;
    }
    cbor_.map_header(1);
    cbor_.text(selection.name());
    if (const auto* task_ids = std::get_if<TaskSelection::TaskIds>(&selection.kind)) {
      ids(task_ids->ids);
    } else {
      cbor_.text(std::get<TaskSelection::Group>(selection.kind).name);
    }
  }

  // The fields that a restarted and an edited task share, after the id: command, path, label,
  // priority.
  Written edited_fields(std::string_view command_key, const std::string& command,
                        const std::filesystem::path& task_path,
                        const std::optional<std::string>& label, std::int32_t priority) {
    key(command_key);
    cbor_.text(command);
    key("path");
    if (auto written = path(task_path); !written)
      return written;
    key("label");
    optional_text(label);
    key("priority");
    cbor_.signed_integer(priority);
    return {};
  }

  Written payload(const AddRequest& add) {
    cbor_.map_header(10);
    key("command");
    cbor_.text(add.command);
    key("path");
    if (auto written = path(add.path); !written)
      return written;
    key("envs");
    cbor_.map_header(add.envs.size());
    for (const auto& [name, value] : add.envs) {
      cbor_.text(name);
      cbor_.text(value);
    }
    key("start_immediately");
    cbor_.boolean(add.start_immediately);
    key("stashed");
    cbor_.boolean(add.stashed);
    key("group");
    cbor_.text(add.group);
    key("enqueue_at");
    optional_date_time(add.enqueue_at);
    key("dependencies");
    ids(add.dependencies);
    key("priority");
    optional(add.priority, [&](std::int32_t priority) { cbor_.signed_integer(priority); });
    key("label");
    optional_text(add.label);
    return {};
  }

  // Remove, EditRequest and EditRestore: the list of ids alone.
  template <typename T>
  requires requires(const T& payload) { payload.task_ids; }
  Written payload(const T& payload) {
    ids(payload.task_ids);
    return {};
  }

  Written payload(const SwitchRequest& request) {
    cbor_.map_header(2);
    key("task_id_1");
    cbor_.unsigned_integer(request.task_id_1);
    key("task_id_2");
    cbor_.unsigned_integer(request.task_id_2);
    return {};
  }

  template <typename T>
  requires std::is_same_v<T, StashRequest> || std::is_same_v<T, EnqueueRequest> Written
  payload(const T& request) {
    cbor_.map_header(2);
    key("tasks");
    selection(request.tasks);
    key("enqueue_at");
    optional_date_time(request.enqueue_at);
    return {};
  }

  Written payload(const StartRequest& request) {
    cbor_.map_header(1);
    key("tasks");
    selection(request.tasks);
    return {};
  }

  Written payload(const RestartRequest& request) {
    cbor_.map_header(3);
    key("tasks");
    cbor_.array_header(request.tasks.size());
    for (const TaskToRestart& task : request.tasks) {
      cbor_.map_header(5);
      key("task_id");
      cbor_.unsigned_integer(task.task_id);
      if (auto written = edited_fields("original_command", task.original_command, task.path,
                                       task.label, task.priority);
          !written) {
        return written;
      }
    }
    key("start_immediately");
    cbor_.boolean(request.start_immediately);
    key("stashed");
    cbor_.boolean(request.stashed);
    return {};
  }

  Written payload(const PauseRequest& request) {
    cbor_.map_header(2);
    key("tasks");
    selection(request.tasks);
    key("wait");
    cbor_.boolean(request.wait);
    return {};
  }

  Written payload(const KillRequest& request) {
    cbor_.map_header(2);
    key("tasks");
    selection(request.tasks);
    key("signal");
    optional(request.signal, [&](Signal signal) { cbor_.text(name(signal)); });
    return {};
  }

  Written payload(const SendRequest& request) {
    cbor_.map_header(2);
    key("task_id");
    cbor_.unsigned_integer(request.task_id);
    key("input");
    cbor_.text(request.input);
    return {};
  }

  Written payload(const Request::EditedTasks& edited) {
    cbor_.array_header(edited.tasks.size());
    for (const EditableTask& task : edited.tasks) {
      cbor_.map_header(5);
      key("id");
      cbor_.unsigned_integer(task.id);
      if (auto written =
              edited_fields("command", task.original_command, task.path, task.label, task.priority);
          !written) {
        return written;
      }
    }
    return {};
  }

  Written payload(const EnvChange& change) {
    cbor_.map_header(1);
    cbor_.text(change.name());
    if (const auto* set = std::get_if<EnvChange::Set>(&change.kind)) {
      cbor_.map_header(3);
      key("task_id");
      cbor_.unsigned_integer(set->task_id);
      key("key");
      cbor_.text(set->key);
      key("value");
      cbor_.text(set->value);
    } else {
      const auto& unset = std::get<EnvChange::Unset>(change.kind);
      cbor_.map_header(2);
      key("task_id");
      cbor_.unsigned_integer(unset.task_id);
      key("key");
      cbor_.text(unset.key);
    }
    return {};
  }

  Written payload(const GroupAction& action) {
    if (std::holds_alternative<GroupAction::List>(action.kind)) {
      cbor_.text(action.name());
      return {};
    }
    cbor_.map_header(1);
    cbor_.text(action.name());
    if (const auto* add = std::get_if<GroupAction::Add>(&action.kind)) {
      cbor_.map_header(2);
      key("name");
      cbor_.text(add->name);
      key("parallel_tasks");
      optional_unsigned(add->parallel_tasks);
    } else {
      cbor_.text(std::get<GroupAction::Remove>(action.kind).name);
    }
    return {};
  }

  Written payload(const ParallelRequest& request) {
    cbor_.map_header(2);
    key("parallel_tasks");
    cbor_.unsigned_integer(request.parallel_tasks);
    key("group");
    cbor_.text(request.group);
    return {};
  }

  Written payload(const Request::Status&) { return {}; }

  Written payload(const LogRequest& request) {
    cbor_.map_header(3);
    key("tasks");
    selection(request.tasks);
    key("send_logs");
    cbor_.boolean(request.send_logs);
    key("lines");
    optional_unsigned(request.lines);
    return {};
  }

  Written payload(const StreamRequest& request) {
    cbor_.map_header(2);
    key("tasks");
    selection(request.tasks);
    key("lines");
    optional_unsigned(request.lines);
    return {};
  }

  Written payload(const ResetRequest& request) {
    cbor_.map_header(1);
    key("target");
    if (const auto* groups = std::get_if<ResetScope::Groups>(&request.target.kind)) {
      cbor_.map_header(1);
      cbor_.text(request.target.name());
      cbor_.array_header(groups->names.size());
      for (const std::string& group : groups->names)
        cbor_.text(group);
    } else {
      cbor_.text(request.target.name());
    }
    return {};
  }

  Written payload(const CleanRequest& request) {
    cbor_.map_header(2);
    key("successful_only");
    cbor_.boolean(request.successful_only);
    key("group");
    optional_text(request.group);
    return {};
  }

  Written payload(ShutdownMode mode) {
    cbor_.text(name(mode));
    return {};
  }

  cbor::Writer cbor_;
};

}  // namespace

platform::Expected<void, EncodeError> serialize_request(const Request& request,
                                                        std::vector<std::uint8_t>& out) {
  return RequestWriter(out).request(request);
}

}  // namespace kelvo_lib

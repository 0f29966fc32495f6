#include "json/task_json.hpp"

#include "platform/time/rfc3339.hpp"

namespace kelvo_lib {
namespace {

using platform::time::format_rfc3339;

Json date_time_json(const platform::time::DateTime& value) {
  return format_rfc3339(value);
}

Json fields_json(const TaskStatus::Locked& v) {
  return {{"previous_status", task_status_json(*v.previous_status)}};
}
Json fields_json(const TaskStatus::Stashed& v) {
  return {{"enqueue_at", v.enqueue_at ? date_time_json(*v.enqueue_at) : Json(nullptr)}};
}
Json fields_json(const TaskStatus::Queued& v) {
  return {{"enqueued_at", date_time_json(v.enqueued_at)}};
}
Json fields_json(const TaskStatus::Running& v) {
  return {{"enqueued_at", date_time_json(v.enqueued_at)}, {"start", date_time_json(v.start)}};
}
Json fields_json(const TaskStatus::Paused& v) {
  return {{"enqueued_at", date_time_json(v.enqueued_at)}, {"start", date_time_json(v.start)}};
}
Json fields_json(const TaskStatus::Done& v) {
  return {{"enqueued_at", date_time_json(v.enqueued_at)},
          {"start", date_time_json(v.start)},
          {"end", date_time_json(v.end)},
          {"result", task_result_json(v.result)}};
}

// A one-member object, built without the brace-list guesswork between arrays and objects.
Json single_member(std::string_view name, Json value) {
  Json object = Json::object();
  object[std::string(name)] = std::move(value);
  return object;
}

}  // namespace

Json task_result_json(const TaskResult& result) {
  if (const auto* failed = std::get_if<TaskResult::Failed>(&result.kind)) {
    return single_member(result.name(), failed->exit_code);
  }
  if (const auto* spawn = std::get_if<TaskResult::FailedToSpawn>(&result.kind)) {
    return single_member(result.name(), spawn->reason);
  }
  return result.name();
}

Json task_status_json(const TaskStatus& status) {
  return single_member(status.name(),
                       std::visit([](const auto& v) { return fields_json(v); }, status.kind));
}

platform::Expected<Json, EncodeError> task_json(const Task& task) {
  const auto path = path_text(task.path);
  if (!path)
    return platform::Unexpected{path.error()};
  Json envs = Json::object();
  for (const auto& [name, value] : task.envs)
    envs[name] = value;
  Json json = Json::object();
  json["id"] = task.id;
  json["created_at"] = date_time_json(task.created_at);
  json["original_command"] = task.original_command;
  json["command"] = task.command;
  json["path"] = *path;
  json["envs"] = std::move(envs);
  json["group"] = task.group;
  json["dependencies"] = task.dependencies;
  json["priority"] = task.priority;
  json["label"] = task.label ? Json(*task.label) : Json(nullptr);
  json["status"] = task_status_json(task.status);
  return json;
}

std::string compact_json(const Json& value) {
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace kelvo_lib

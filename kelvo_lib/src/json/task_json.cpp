#include "kelvo_lib/src/json/task_json.hpp"

#include "kelvo_lib/src/task/path_text.hpp"
#include "platform/time/rfc3339.hpp"

namespace kelvo_lib {
namespace {

using platform::time::DateTime;

void write_date_time(JsonWriter& json, std::string_view name, const DateTime& value) {
  json.key(name);
  json.value(platform::time::format_rfc3339(value));
}

void write_fields(JsonWriter& json, const TaskStatus::Locked& v) {
  json.key("previous_status");
  write_task_status(json, *v.previous_status);
}
void write_fields(JsonWriter& json, const TaskStatus::Stashed& v) {
  if (v.enqueue_at) {
    write_date_time(json, "enqueue_at", *v.enqueue_at);
  } else {
    json.key("enqueue_at");
    json.null();
  }
}
void write_fields(JsonWriter& json, const TaskStatus::Queued& v) {
  write_date_time(json, "enqueued_at", v.enqueued_at);
}
void write_fields(JsonWriter& json, const TaskStatus::Running& v) {
  write_date_time(json, "enqueued_at", v.enqueued_at);
  write_date_time(json, "start", v.start);
}
void write_fields(JsonWriter& json, const TaskStatus::Paused& v) {
  write_date_time(json, "enqueued_at", v.enqueued_at);
  write_date_time(json, "start", v.start);
}
void write_fields(JsonWriter& json, const TaskStatus::Done& v) {
  write_date_time(json, "enqueued_at", v.enqueued_at);
  write_date_time(json, "start", v.start);
  write_date_time(json, "end", v.end);
  json.key("result");
  write_task_result(json, v.result);
}

}  // namespace

void write_task_result(JsonWriter& json, const TaskResult& result) {
  if (const auto* failed = std::get_if<TaskResult::Failed>(&result.kind)) {
    json.begin_object();
    json.key(result.name());
    json.value(failed->exit_code);
    json.end_object();
  } else if (const auto* spawn = std::get_if<TaskResult::FailedToSpawn>(&result.kind)) {
    json.begin_object();
    json.key(result.name());
    json.value(spawn->reason);
    json.end_object();
  } else {
    json.value(result.name());
  }
}

void write_task_status(JsonWriter& json, const TaskStatus& status) {
  json.begin_object();
  json.key(status.name());
  json.begin_object();
  std::visit([&](const auto& v) { write_fields(json, v); }, status.kind);
  json.end_object();
  json.end_object();
}

platform::Expected<void, EncodeError> write_task(JsonWriter& json, const Task& task) {
  const auto path = path_text(task.path);
  if (!path)
    return platform::Unexpected{path.error()};
  json.begin_object();
  json.key("id");
  json.value(task.id);
  write_date_time(json, "created_at", task.created_at);
  json.key("original_command");
  json.value(task.original_command);
  json.key("command");
  json.value(task.command);
  json.key("path");
  json.value(*path);
  json.key("envs");
  json.begin_object();
  for (const auto& [name, value] : task.envs) {
    json.key(name);
    json.value(value);
  }
  json.end_object();
  json.key("group");
  json.value(task.group);
  json.key("dependencies");
  json.begin_array();
  for (const std::uint64_t id : task.dependencies)
    json.value(id);
  json.end_array();
  json.key("priority");
  json.value(task.priority);
  json.key("label");
  if (task.label) {
    json.value(*task.label);
  } else {
    json.null();
  }
  json.key("status");
  write_task_status(json, task.status);
  json.end_object();
  return {};
}

Json task_result_json(const TaskResult& result) {
  std::string text;
  JsonWriter json(text);
  write_task_result(json, result);
  return Json::parse(text);
}

platform::Expected<Json, EncodeError> task_json(const Task& task) {
  std::string text;
  JsonWriter json(text);
  if (auto written = write_task(json, task); !written)
    return platform::Unexpected{written.error()};
  return Json::parse(text);
}

std::string compact_json(const Json& value) {
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace kelvo_lib

#include "json/state_json.hpp"

namespace kelvo_lib {

Json groups_json(const std::map<std::string, Group>& groups) {
  Json json = Json::object();
  for (const auto& [name, group] : groups) {
    Json entry = Json::object();
    entry["status"] = kelvo_lib::name(group.status);
    entry["parallel_tasks"] = group.parallel_tasks;
    json[name] = std::move(entry);
  }
  return json;
}

platform::Expected<std::string, EncodeError> write_state_json(const State& state) {
  Json tasks = Json::object();
  for (const auto& [id, task] : state.tasks) {
    auto json = task_json(task);
    if (!json)
      return platform::Unexpected{json.error()};
    tasks[std::to_string(id)] = std::move(*json);
  }
  Json json = Json::object();
  json["tasks"] = std::move(tasks);
  json["groups"] = groups_json(state.groups);
  return compact_json(json);
}

std::string write_groups_json(const std::map<std::string, Group>& groups) {
  return compact_json(groups_json(groups));
}

}  // namespace kelvo_lib

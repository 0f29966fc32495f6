#include "kelvo_lib/src/json/state_json.hpp"

namespace kelvo_lib {
namespace {

void write_groups(JsonWriter& json, const std::map<std::string, Group>& groups) {
  json.begin_object();
  for (const auto& [name, group] : groups) {
    json.key(name);
    json.begin_object();
    json.key("status");
    json.value(kelvo_lib::name(group.status));
    json.key("parallel_tasks");
    json.value(group.parallel_tasks);
    json.end_object();
  }
  json.end_object();
}

// `tasks` is a range of (id, entry) pairs in id order, each id once; `task_of(entry)` is the task.
template <typename Tasks, typename TaskOf>
platform::Expected<std::string, EncodeError> write_state(const Tasks& tasks,
                                                         const std::map<std::string, Group>& groups,
                                                         TaskOf task_of) {
  std::string text;
  JsonWriter json(text);
  json.begin_object();
  json.key("tasks");
  json.begin_object();
  // Each id comes once, so members are written without looking for earlier ones.
  for (const auto& [id, entry] : tasks) {
    char digits[24];
    json.key(std::string_view(digits, std::to_chars(digits, digits + sizeof digits, id).ptr));
    if (auto written = write_task(json, task_of(entry)); !written)
      return platform::Unexpected{written.error()};
  }
  json.end_object();
  json.key("groups");
  write_groups(json, groups);
  json.end_object();
  return text;
}

}  // namespace

platform::Expected<std::string, EncodeError> write_state_json(const State& state) {
  return write_state(state.tasks, state.groups,
                     [](const Task& task) -> const Task& { return task; });
}

platform::Expected<std::string, EncodeError> write_state_json(
    const std::map<std::uint64_t, const Task*>& tasks, const std::map<std::string, Group>& groups) {
  return write_state(tasks, groups, [](const Task* task) -> const Task& { return *task; });
}

std::string write_groups_json(const std::map<std::string, Group>& groups) {
  std::string text;
  JsonWriter json(text);
  write_groups(json, groups);
  return text;
}

}  // namespace kelvo_lib

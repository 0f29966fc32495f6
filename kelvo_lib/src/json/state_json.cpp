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

// The bytes of a task's own texts, which its JSON holds escaped.
std::size_t texts_size(const Task& task) {
  std::size_t size = task.original_command.size() + task.command.size() +
                     task.path.native().size() + task.group.size() +
                     (task.label ? task.label->size() : 0) + 24 * task.dependencies.size();
  for (const auto& [name, value] : task.envs)
    size += name.size() + value.size() + 6;
  return size;
}

// `tasks` is a range of entries in id order, each id once: `id_of(entry)` is the id under which
// `task_of(entry)` is written.
template <typename Tasks, typename IdOf, typename TaskOf>
platform::Expected<std::string, EncodeError> write_state(const Tasks& tasks,
                                                         const std::map<std::string, Group>& groups,
                                                         IdOf id_of, TaskOf task_of) {
  std::string text;
  // Room for the texts of the tasks as they are, and for what is around them, so that the text
  // of a large state is seldom copied as it grows.
  constexpr std::size_t kAroundTexts = 320;
  std::size_t room = 256;
  for (const auto& entry : tasks)
    room += kAroundTexts + texts_size(task_of(entry));
  text.reserve(room);
  JsonWriter json(text);
  json.begin_object();
  json.key("tasks");
  json.begin_object();
  // Each id comes once, so members are written without looking for earlier ones.
  for (const auto& entry : tasks) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, id_of(entry)).ptr;
    json.key(std::string_view(digits, end));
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
  using Entry = std::pair<const std::uint64_t, Task>;
  return write_state(
      state.tasks, state.groups, [](const Entry& entry) { return entry.first; },
      [](const Entry& entry) -> const Task& { return entry.second; });
}

platform::Expected<std::string, EncodeError> write_state_json(
    std::span<const Task* const> tasks, const std::map<std::string, Group>& groups) {
  return write_state(
      tasks, groups, [](const Task* task) { return task->id; },
      [](const Task* task) -> const Task& { return *task; });
}

std::string write_groups_json(const std::map<std::string, Group>& groups) {
  std::string text;
  JsonWriter json(text);
  write_groups(json, groups);
  return text;
}

}  // namespace kelvo_lib
